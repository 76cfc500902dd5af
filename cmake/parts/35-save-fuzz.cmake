# The save loader's fuzz target. The test suite always replays its corpus
# (tests/fuzz/corpus/save_loader); with -DZARBOLT_FUZZ=ON and clang it is also
# built as a libFuzzer program, save_loader_fuzzer.
set(ZARBOLT_SAVE_CORPUS ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/save_loader)

add_executable(save_loader_corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/save_loader_fuzz.cpp
                                  ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus_runner.cpp)
target_include_directories(save_loader_corpus PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(save_loader_corpus PRIVATE zarbolt_persistence)
add_test(NAME save_loader_corpus COMMAND save_loader_corpus ${ZARBOLT_SAVE_CORPUS})
set_tests_properties(save_loader_corpus PROPERTIES LABELS persistence)

if(ZARBOLT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZARBOLT_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # Coverage for the code under test, the fuzzing engine for the program.
  foreach(lib zarbolt_persistence zarbolt_save_proto zarbolt_language)
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  endforeach()
  add_executable(save_loader_fuzzer ${CMAKE_SOURCE_DIR}/tests/fuzz/save_loader_fuzz.cpp)
  target_include_directories(save_loader_fuzzer PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(save_loader_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(save_loader_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(save_loader_fuzzer PRIVATE zarbolt_persistence)
endif()
