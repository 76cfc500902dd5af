# The reference solutions in data/solutions and the palette rule they obey:
# the tests only check the boards (legality, robustness sets, fresh instances)
# and the checker's "legal" subcommand.
file(GLOB ZARBOLT_SOLUTION_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/solutions/*.cpp)
if(ZARBOLT_SOLUTION_TESTS)
  zarbolt_add_test(solution_tests SOURCES ${ZARBOLT_SOLUTION_TESTS} LIBS zarbolt_language LABELS core)
  # zarbolt-check is defined by a later fragment; both are resolved at generate time.
  target_compile_definitions(solution_tests PRIVATE ZARBOLT_CHECK_EXE="$<TARGET_FILE:zarbolt-check>")
  add_dependencies(solution_tests zarbolt-check)
endif()

# The game reads the reference solutions from its data folder (the developer's
# rows of the local leaderboards): the build tree gets a copy in solutions/.
file(GLOB ZARBOLT_SOLUTION_FILES CONFIGURE_DEPENDS ${ZARBOLT_DATA_DIR}/solutions/level-*.txt)
set(ZARBOLT_SOLUTIONS_STAMP ${CMAKE_BINARY_DIR}/solutions.stamp)
add_custom_command(OUTPUT ${ZARBOLT_SOLUTIONS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/solutions
  COMMAND ${CMAKE_COMMAND} -E copy ${ZARBOLT_SOLUTION_FILES} ${CMAKE_BINARY_DIR}/solutions
  COMMAND ${CMAKE_COMMAND} -E touch ${ZARBOLT_SOLUTIONS_STAMP}
  DEPENDS ${ZARBOLT_SOLUTION_FILES}
  COMMENT "Copying the reference solutions into the build tree")
add_custom_target(zarbolt_solutions ALL DEPENDS ${ZARBOLT_SOLUTIONS_STAMP})

# The sample puzzles the Puzzles world lists beside the player's own: the
# build tree gets them in puzzles/, as an installed game has them.
file(GLOB ZARBOLT_SAMPLE_PUZZLE_FILES CONFIGURE_DEPENDS ${ZARBOLT_DATA_DIR}/puzzles/*.txt)
set(ZARBOLT_PUZZLES_STAMP ${CMAKE_BINARY_DIR}/puzzles.stamp)
add_custom_command(OUTPUT ${ZARBOLT_PUZZLES_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/puzzles
  COMMAND ${CMAKE_COMMAND} -E copy ${ZARBOLT_SAMPLE_PUZZLE_FILES} ${CMAKE_BINARY_DIR}/puzzles
  COMMAND ${CMAKE_COMMAND} -E touch ${ZARBOLT_PUZZLES_STAMP}
  DEPENDS ${ZARBOLT_SAMPLE_PUZZLE_FILES}
  COMMENT "Copying the sample puzzles into the build tree")
add_custom_target(zarbolt_sample_puzzles ALL DEPENDS ${ZARBOLT_PUZZLES_STAMP})
