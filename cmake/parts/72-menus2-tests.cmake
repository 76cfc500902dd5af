# Tests of the level menu, the victory screen, the level's score panel and
# the score histograms. The window tests need an X display (scripts/test.sh
# runs ctest under Xvfb).
file(GLOB ZARBOLT_MENUS2_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/menus2/*.cpp)
if(ZARBOLT_MENUS2_TESTS)
  zarbolt_add_test(menus2_tests SOURCES ${ZARBOLT_MENUS2_TESTS} LIBS zarbolt_frame LABELS menus)
endif()

# The timing program of the level menu (a measurement, not a test).
if(ZARBOLT_BENCH)
  add_executable(level_menu_timing ${CMAKE_SOURCE_DIR}/bench/level_menu_timing.cpp)
  target_link_libraries(level_menu_timing PRIVATE zarbolt_frame)
  target_compile_definitions(level_menu_timing PRIVATE ZARBOLT_SOLUTIONS_DIR="${ZARBOLT_DATA_DIR}/solutions")
endif()
