# tavrin_fuzz_replay_test(<name> <harness source> LIBS <targets...>
#                         [CORPUS <folder>]): builds the harness with
# FuzzReplayMain.cpp in place of libFuzzer and a test that runs it, from a
# folder of its own, over two inputs named relative to that folder and every
# file of the seed corpus folder, with TMPDIR set to an empty folder: every
# input must be read (the harness keeps the working folder) and TMPDIR must
# be empty afterwards (it removes its scratch).
function(tavrin_fuzz_replay_test name source)
  cmake_parse_arguments(T "" "CORPUS" "LIBS" ${ARGN})
  add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/platform/btrieve/fuzz/FuzzReplayMain.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DHARNESS=$<TARGET_FILE:${name}> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}.work
            -DCORPUS=${T_CORPUS} -P ${CMAKE_SOURCE_DIR}/platform/btrieve/fuzz/ReplayTest.cmake)
endfunction()
