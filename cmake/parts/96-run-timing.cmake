# The timing program of a level while its program runs (a measurement, not a
# test). It reads board files with the checker's reader.
if(ZARBOLT_BENCH)
  add_executable(run_timing ${CMAKE_SOURCE_DIR}/bench/run_timing.cpp)
  target_link_libraries(run_timing PRIVATE zarbolt_frame zarbolt_check_common)
  target_compile_definitions(run_timing PRIVATE ZARBOLT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZARBOLT_SOLUTIONS_DIR="${ZARBOLT_DATA_DIR}/solutions")
endif()
