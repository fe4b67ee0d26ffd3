# Run by cpack on the staged installation. Installed, the programs find no wuge.ini beside them
# and open the database with the default password; a database built with a wuge.ini of another
# password in the build's output directory would make a package that fails on every name.
set(cli "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_WUGE_CLI}")
execute_process(COMMAND "${cli}" 李 明 RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  string(STRIP "${error}" error)
  message(FATAL_ERROR "The staged wuge-cli cannot read a name from the staged wugeshu.dat "
                      "(${error}). A database built with a wuge.ini beside it is keyed with that "
                      "file's password; remove the file, rebuild and pack again.")
endif()
