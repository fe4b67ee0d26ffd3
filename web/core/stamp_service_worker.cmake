# Writes the page's service worker into the served folder with the build's hash in it: the hash
# of every file the worker keeps, so that a build that changes any of them is a new worker with
# a cache of its own, and one that changes none leaves the visitors' copies alone.
# Usage: cmake -DSOURCE=web/page/sw.js -DDIST=<folder> -P stamp_service_worker.cmake
file(READ ${SOURCE} worker)
string(REGEX MATCH "const kFiles = \\[[^]]*\\]" files "${worker}")
string(REGEX MATCHALL "\"[^\"]+\"" names "${files}")
set(hashes "")
foreach(quoted IN LISTS names)
  string(REPLACE "\"" "" name ${quoted})
  if(name STREQUAL "./")
    continue()
  endif()
  if(NOT EXISTS ${DIST}/${name})
    message(FATAL_ERROR "The service worker keeps ${name}, which the build did not write")
  endif()
  file(SHA256 ${DIST}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
endforeach()
string(SHA256 build "${worker}${hashes}")
string(SUBSTRING ${build} 0 16 build)
string(REPLACE "@WUGE_BUILD@" ${build} worker "${worker}")
file(WRITE ${DIST}/sw.js.partial "${worker}")
file(RENAME ${DIST}/sw.js.partial ${DIST}/sw.js)
