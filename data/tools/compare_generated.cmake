# Runs a table generator and fails when its output differs from the committed table.
# Variables: PYTHON, GENERATOR (the script), COMMITTED (the committed file).
execute_process(COMMAND ${PYTHON} ${GENERATOR} OUTPUT_VARIABLE generated RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
file(READ ${COMMITTED} committed)
if(NOT generated STREQUAL committed)
  message(FATAL_ERROR "${COMMITTED} is not what ${GENERATOR} makes; run it again and commit its output")
endif()
