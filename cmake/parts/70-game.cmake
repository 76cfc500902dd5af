# The game: the frame (loop, resources, drawable assets, text window, main
# menu), the widgets, options and input of the menus, and the executable
# zarbolt, which runs in the folder that holds assets/ and the save files.
find_package(SFML 2.5 COMPONENTS graphics window audio system REQUIRED)
# The sound device is probed directly before the media library opens it.
find_package(OpenAL REQUIRED)

file(GLOB ZARBOLT_FRAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/srcs/frame/*.cpp
  ${CMAKE_SOURCE_DIR}/srcs/menus/*.cpp)
# The .anim parser has its own library, shared with the asset generator.
list(REMOVE_ITEM ZARBOLT_FRAME_SOURCES ${CMAKE_SOURCE_DIR}/srcs/frame/main.cpp
  ${CMAKE_SOURCE_DIR}/srcs/frame/anim_format.cpp)
add_library(zarbolt_frame STATIC ${ZARBOLT_FRAME_SOURCES})
# Player names are checked against the fonts' character maps.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::FREETYPE)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
endif()
target_include_directories(zarbolt_frame PUBLIC ${CMAKE_SOURCE_DIR}/incs)
target_link_libraries(zarbolt_frame PUBLIC
  sfml-graphics sfml-window sfml-audio sfml-system
  zarbolt_anim zarbolt_language zarbolt_localization zarbolt_persistence zarbolt_online zarbolt_save_proto
  PkgConfig::FREETYPE)
target_include_directories(zarbolt_frame PRIVATE ${OPENAL_INCLUDE_DIR})
target_link_libraries(zarbolt_frame PRIVATE ${OPENAL_LIBRARY})
# The display is checked before the media library would abort without one.
find_package(X11 REQUIRED)
target_link_libraries(zarbolt_frame PRIVATE X11::X11)

add_executable(zarbolt ${CMAKE_SOURCE_DIR}/srcs/frame/main.cpp)
target_link_libraries(zarbolt PRIVATE zarbolt_frame)
# The reference solutions a first start gives the developer's leaderboard rows from.
add_dependencies(zarbolt zarbolt_assets)

file(GLOB ZARBOLT_FRAME_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/frame/*.cpp)
if(ZARBOLT_FRAME_TESTS)
  zarbolt_add_test(frame_tests SOURCES ${ZARBOLT_FRAME_TESTS} LIBS zarbolt_frame LABELS frame)
endif()

# The real program driven through the X display: one test at a time, with
# nothing else running, since they share the display's pointer and keyboard.
file(GLOB ZARBOLT_PROCESS_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/frame/process/*.cpp)
if(ZARBOLT_PROCESS_TESTS)
  add_executable(game_process_tests ${ZARBOLT_PROCESS_TESTS})
  target_link_libraries(game_process_tests PRIVATE zarbolt_persistence GTest::gtest GTest::gtest_main)
  target_compile_definitions(game_process_tests PRIVATE
    ZARBOLT_BINARY_DIR="${CMAKE_BINARY_DIR}" ZARBOLT_GAME_EXE="$<TARGET_FILE:zarbolt>")
  add_dependencies(game_process_tests zarbolt)
  # One of them starts the game against a leaderboard server of its own.
  if(TARGET zarbolt-server)
    add_dependencies(game_process_tests zarbolt-server)
    target_link_libraries(game_process_tests PRIVATE PkgConfig::PQXX)
    target_include_directories(game_process_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(game_process_tests PRIVATE ZARBOLT_SERVER_EXE="$<TARGET_FILE:zarbolt-server>")
  endif()
  gtest_discover_tests(game_process_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS "e2e" RUN_SERIAL TRUE DISCOVERY_TIMEOUT 60)
endif()

# The timing program of the start and the main menu (a measurement, not a test).
if(ZARBOLT_BENCH)
  add_executable(frame_timing ${CMAKE_SOURCE_DIR}/bench/frame_timing.cpp)
  target_link_libraries(frame_timing PRIVATE zarbolt_frame)
  target_compile_definitions(frame_timing PRIVATE ZARBOLT_SOLUTIONS_DIR="${ZARBOLT_DATA_DIR}/solutions")
endif()
