# Makes the sample levels afresh into WORK_DIR with GENERATOR and checks that SAMPLES holds
# exactly the same files, byte for byte, so the committed samples never drift from their code;
# and that the sample RUN_SCRIPT opens is one of them.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${GENERATOR} ${WORK_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed (${result}):\n${output}${errors}")
endif()

file(GLOB made RELATIVE ${WORK_DIR} ${WORK_DIR}/*)
file(GLOB committed RELATIVE ${SAMPLES} ${SAMPLES}/*)
list(SORT made)
list(SORT committed)
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "samples/ holds ${committed}, the generator makes ${made}")
endif()
foreach(name IN LISTS made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${name} ${SAMPLES}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(SEND_ERROR "samples/${name} is not what the generator makes: after changing "
                       "tools/sample_levels, run `cmake --build BUILD --target "
                       "kletko_update_samples`; after saving over a sample by mistake, "
                       "`git checkout samples/${name}`")
  endif()
endforeach()

file(STRINGS ${RUN_SCRIPT} opened REGEX "samples/[^ ]+\\.mtx")
string(REGEX MATCH "samples/([^ ]+\\.mtx)" opened "${opened}")
if(NOT CMAKE_MATCH_1 OR NOT EXISTS ${SAMPLES}/${CMAKE_MATCH_1})
  message(SEND_ERROR "${RUN_SCRIPT} opens '${opened}', which is not a sample")
endif()
