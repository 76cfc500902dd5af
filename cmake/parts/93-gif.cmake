# Animated GIFs of a winning run: libimagequant reduces the colours and giflib
# writes the file. The game records them from the victory screen and
# zarbolt-check's gif command from the command line.
find_package(PkgConfig REQUIRED)
pkg_check_modules(IMAGEQUANT QUIET IMPORTED_TARGET imagequant)
if(NOT IMAGEQUANT_FOUND)
  message(FATAL_ERROR "libimagequant is missing (Debian: libimagequant-dev); scripts/setup.sh installs it")
endif()
find_path(GIFLIB_INCLUDE_DIR gif_lib.h)
find_library(GIFLIB_LIBRARY gif)
if(NOT GIFLIB_INCLUDE_DIR OR NOT GIFLIB_LIBRARY)
  message(FATAL_ERROR "giflib is missing (Debian: libgif-dev); scripts/setup.sh installs it")
endif()
add_library(zarbolt_giflib INTERFACE)
target_include_directories(zarbolt_giflib INTERFACE ${GIFLIB_INCLUDE_DIR})
target_link_libraries(zarbolt_giflib INTERFACE ${GIFLIB_LIBRARY})

find_package(Threads REQUIRED)
target_link_libraries(zarbolt_frame PUBLIC PkgConfig::IMAGEQUANT zarbolt_giflib Threads::Threads)

# The gif command draws the run with the game's own code.
target_link_libraries(zarbolt-check PRIVATE zarbolt_frame)

file(GLOB ZARBOLT_GIF_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/gif/*.cpp)
if(ZARBOLT_GIF_TESTS)
  zarbolt_add_test(gif_tests SOURCES ${ZARBOLT_GIF_TESTS} LIBS zarbolt_frame LABELS gif)
  target_compile_definitions(gif_tests PRIVATE ZARBOLT_CHECK_EXE="$<TARGET_FILE:zarbolt-check>")
  add_dependencies(gif_tests zarbolt-check)
endif()

# The timing program of making GIFs (a measurement, not a test).
if(ZARBOLT_BENCH)
  add_executable(gif_timing ${CMAKE_SOURCE_DIR}/bench/gif_timing.cpp)
  target_link_libraries(gif_timing PRIVATE zarbolt_frame zarbolt_check_common)
  target_compile_definitions(gif_timing PRIVATE ZARBOLT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
