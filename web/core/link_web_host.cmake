# Points the page's links to the publisher's web site when the build names its host
# (WUGE_WEB_HOST): the banner to /suanming/index.asp, 总论 to /suanming/sm/index.asp. Without a
# host they open the pages of our own beside the page, never a placeholder host.
# Usage: cmake -DDIST=<folder> -DHOST=<host or empty> -P link_web_host.cmake
if(HOST STREQUAL "")
  return()
endif()
if(NOT HOST MATCHES "^[A-Za-z0-9.-]+(:[0-9]+)?$")
  message(FATAL_ERROR "WUGE_WEB_HOST must be a plain host name with an optional port, not '${HOST}'")
endif()
file(READ ${DIST}/index.html page)
string(REPLACE "href=\"suanming.html\"" "href=\"http://${HOST}/suanming/index.asp\"" page "${page}")
string(REPLACE "href=\"zonglun.html\"" "href=\"http://${HOST}/suanming/sm/index.asp\"" page "${page}")
file(WRITE ${DIST}/index.html "${page}")
