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
