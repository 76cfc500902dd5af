# The timing program of a run taken back: the time to reach any moment and the
# memory its copies take (a measurement, not a test).
if(ZARBOLT_BENCH)
  add_executable(rewind_timing ${CMAKE_SOURCE_DIR}/bench/rewind_timing.cpp)
  target_link_libraries(rewind_timing PRIVATE zarbolt_language)
  target_compile_definitions(rewind_timing PRIVATE ZARBOLT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
# The same in a level: the history's move and every actor shown at the moment.
if(ZARBOLT_BENCH)
  add_executable(rewind_scene_timing ${CMAKE_SOURCE_DIR}/bench/rewind_scene_timing.cpp)
  target_link_libraries(rewind_scene_timing PRIVATE zarbolt_frame zarbolt_check_common)
  target_compile_definitions(rewind_scene_timing PRIVATE ZARBOLT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZARBOLT_SOLUTIONS_DIR="${ZARBOLT_DATA_DIR}/solutions")
endif()
