# Runs one harness built with FuzzReplayMain.cpp (see FuzzReplay.cmake).
# Usage: cmake -DHARNESS=<program> -DWORK=<empty folder to use> -P ReplayTest.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/tmp)
file(WRITE ${WORK}/corpus/first "not a file of ours")
file(WRITE ${WORK}/corpus/second "SQLite format 3")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp ${HARNESS} corpus/first corpus/second
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${HARNESS} failed (${result}): ${errors}")
endif()
file(GLOB left RELATIVE ${WORK}/tmp ${WORK}/tmp/*)
if(left)
  message(FATAL_ERROR "${HARNESS} left its scratch behind: ${left}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "both inputs read, nothing left behind")
