# Level play: the level scene with its board, monsters, cans and run control.
# It is part of the game library, since the Game builds the level scene.
file(GLOB ZARBOLT_PLAY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/srcs/play/*.cpp)
target_sources(zarbolt_frame PRIVATE ${ZARBOLT_PLAY_SOURCES})

file(GLOB ZARBOLT_LEVEL_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/level/*.cpp)
if(ZARBOLT_LEVEL_TESTS)
  zarbolt_add_test(level_tests SOURCES ${ZARBOLT_LEVEL_TESTS} LIBS zarbolt_frame LABELS level)
endif()

# The timing program of a level being edited (a measurement, not a test).
if(ZARBOLT_BENCH)
  add_executable(level_edit_timing ${CMAKE_SOURCE_DIR}/bench/level_edit_timing.cpp)
  target_link_libraries(level_edit_timing PRIVATE zarbolt_frame)
  target_compile_definitions(level_edit_timing PRIVATE ZARBOLT_SOLUTIONS_DIR="${ZARBOLT_DATA_DIR}/solutions")
endif()
