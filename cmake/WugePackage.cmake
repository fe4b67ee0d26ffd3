# The Debian package: `cpack -G DEB` in the build directory packs what `cmake --install` installs
# (the programs and wugeshu.dat in lib/wuge, their links in bin, the menu entry and the icons).
set(CPACK_PACKAGE_NAME wuge)
set(CPACK_PACKAGE_VENDOR "wuge developers")
set(CPACK_PACKAGE_CONTACT "wuge developers <author@wuge.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "five-grid reading of Chinese personal names")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Type a surname and a given name, and wuge gives the name's five-grid (wuge) numerological "
  "reading: the verdicts of the heaven, person, earth, outer and total grids, a weighted score "
  "and a report, from a reference database of stroke counts and number readings. The package "
  "holds the window program wuge and the command-line tool wuge-cli.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from dpkg-shlibdeps, which reads the installed packages' own records and
# needs no network. The window's texts are Chinese: without a CJK font they show as boxes, and
# without Qt's own Chinese translations its dialogs and buttons speak English. WenQuanYi draws
# pinyin's third tones blank, so a Latin face that has them (DejaVu) comes along.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-dejavu-core, qt6-translations-l10n")
# xdg-open takes the web pages to the browser on desktops that have no opener of their own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)

# Before the package is made, the staged wuge-cli reads a name from the staged database.
set(CPACK_WUGE_CLI ${WUGE_INSTALL_DIR}/wuge-cli)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CheckPackagedDatabase.cmake)

include(CPack)
