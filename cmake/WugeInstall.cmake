# wuge_install_program(TARGET): installs an executable into ${WUGE_INSTALL_DIR}, beside the
# reference database it reads, and links it into ${CMAKE_INSTALL_BINDIR} so that it is on PATH.
# The link is relative, so a staged installation (DESTDIR) can be moved as a whole.
function(wuge_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${WUGE_INSTALL_DIR})
  set(program ${CMAKE_INSTALL_PREFIX}/${WUGE_INSTALL_DIR}/$<TARGET_FILE_NAME:${target}>)
  set(bindir ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR})
  install(CODE "
    file(RELATIVE_PATH relative \"${bindir}\" \"${program}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}${bindir}\")
    message(STATUS \"Installing: \$ENV{DESTDIR}${bindir}/$<TARGET_FILE_NAME:${target}> -> \${relative}\")
    file(CREATE_LINK \"\${relative}\" \"\$ENV{DESTDIR}${bindir}/$<TARGET_FILE_NAME:${target}>\" SYMBOLIC)
  ")
endfunction()
