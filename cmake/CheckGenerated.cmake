# Runs a table generator into a scratch file and fails unless it equals the committed table,
# so that a hand edit of the table or a rule change without regenerating is caught.
# Variables: PYTHON, GENERATOR, COMMITTED, SCRATCH.
execute_process(
  COMMAND ${PYTHON} ${GENERATOR} --output ${SCRATCH}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed (${result})")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH} ${COMMITTED}
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${COMMITTED} is not what ${GENERATOR} makes; run the generator and "
                      "commit its output")
endif()
