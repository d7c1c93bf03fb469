# Runs EXE with ARGS and checks its exit code (CODE) and that stderr mentions MATCH.
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL ${CODE})
  message(FATAL_ERROR "expected exit code ${CODE}, got ${rc}; stderr: ${err}")
endif()
string(FIND "${err}" "${MATCH}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "stderr does not mention '${MATCH}': ${err}")
endif()
