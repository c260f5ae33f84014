# Runs a fuzz target once over every input kept for it (none kept: nothing to do).
file(GLOB inputs ${INPUTS}/*)
if(NOT inputs)
  return()
endif()
execute_process(COMMAND ${FUZZER} -runs=0 ${INPUTS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed on an input kept in ${INPUTS}")
endif()
