# Puzzles of the players' own: the file's reader, the instances, the sample
# puzzles of data/puzzles and zarbolt-check's puzzle commands.
file(GLOB ZARBOLT_PUZZLE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/puzzle/*.cpp)
if(ZARBOLT_PUZZLE_TESTS)
  zarbolt_add_test(puzzle_tests SOURCES ${ZARBOLT_PUZZLE_TESTS} LIBS zarbolt_language LABELS core)
  target_include_directories(puzzle_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(puzzle_tests PRIVATE ZARBOLT_CHECK_EXE="$<TARGET_FILE:zarbolt-check>")
  add_dependencies(puzzle_tests zarbolt-check)
endif()
