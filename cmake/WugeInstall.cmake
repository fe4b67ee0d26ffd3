# wuge_install_program(TARGET): installs an executable into ${WUGE_INSTALL_DIR}, beside the
# reference database it reads, and links it into ${CMAKE_INSTALL_BINDIR} so that it is on PATH.
# The link is relative, so a staged installation (DESTDIR) can be moved as a whole. The prefix
# is read when installing, so that `cmake --install --prefix` is honoured.
function(wuge_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${WUGE_INSTALL_DIR})
  set(name $<TARGET_FILE_NAME:${target}>)
  install(CODE "
    set(bindir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(RELATIVE_PATH relative \"\${bindir}\" \"\${CMAKE_INSTALL_PREFIX}/${WUGE_INSTALL_DIR}/${name}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${bindir}\")
    message(STATUS \"Installing: \$ENV{DESTDIR}\${bindir}/${name} -> \${relative}\")
    file(CREATE_LINK \"\${relative}\" \"\$ENV{DESTDIR}\${bindir}/${name}\" SYMBOLIC)
  ")
endfunction()
