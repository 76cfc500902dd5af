# Benchmarks (bench/): speed targets are measured here, never asserted in tests.
if(ZARBOLT_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    # The first runner, kept with the tests, is timed beside the current one.
    add_executable(runner_bench ${CMAKE_SOURCE_DIR}/bench/runner_bench.cpp
      ${CMAKE_SOURCE_DIR}/tests/language/reference_runner.cpp)
    target_link_libraries(runner_bench PRIVATE zarbolt_language benchmark::benchmark)
    target_compile_definitions(runner_bench PRIVATE ZARBOLT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
endif()
