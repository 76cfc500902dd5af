# Benchmark of the generator's sound synthesis and encoding (bench/audio_bench.cpp).
if(ZARBOLT_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    set(ZARBOLT_AUDIO_DIR ${CMAKE_SOURCE_DIR}/tools/assets/audio)
    add_executable(audio_bench ${CMAKE_SOURCE_DIR}/bench/audio_bench.cpp
      ${ZARBOLT_AUDIO_DIR}/synth.cpp ${ZARBOLT_AUDIO_DIR}/music.cpp
      ${ZARBOLT_AUDIO_DIR}/sound_effects.cpp ${ZARBOLT_AUDIO_DIR}/ogg_vorbis_writer.cpp)
    target_include_directories(audio_bench PRIVATE ${ZARBOLT_AUDIO_DIR})
    target_link_libraries(audio_bench PRIVATE PkgConfig::VORBIS benchmark::benchmark)
  endif()
endif()
