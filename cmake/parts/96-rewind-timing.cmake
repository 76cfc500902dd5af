# The timing program of a run taken back: the time to reach any moment and the
# memory its copies take (a measurement, not a test).
if(ZARBOLT_BENCH)
  add_executable(rewind_timing ${CMAKE_SOURCE_DIR}/bench/rewind_timing.cpp)
  target_link_libraries(rewind_timing PRIVATE zarbolt_language)
  target_compile_definitions(rewind_timing PRIVATE ZARBOLT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
