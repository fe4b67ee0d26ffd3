# Runs one fuzz target for RUNS inputs, starting from its seed corpus in the sources. New
# inputs it finds go to a scratch directory that starts empty, so the sources are never written;
# a failing input is saved in the scratch directory too, to be added to the seeds once fixed.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/corpus)
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -print_final_stats=1 -artifact_prefix=${SCRATCH}/
          ${SCRATCH}/corpus ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${SCRATCH}")
endif()
