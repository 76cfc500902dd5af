# zarbolt-platform: administers the local platform service's database. It
# shares zarbolt-check's argument and board-file parsing.
add_library(zarbolt_check_common STATIC ${CMAKE_SOURCE_DIR}/tools/check/check_command.cpp)
target_include_directories(zarbolt_check_common PUBLIC ${CMAKE_SOURCE_DIR}/tools/check)
target_link_libraries(zarbolt_check_common PUBLIC zarbolt_language zarbolt_persistence)

file(GLOB ZARBOLT_PLATFORM_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/platform/*.cpp)
add_executable(zarbolt-platform ${ZARBOLT_PLATFORM_TOOL_SOURCES})
target_link_libraries(zarbolt-platform PRIVATE zarbolt_online zarbolt_check_common)
target_compile_definitions(zarbolt-platform PRIVATE ZARBOLT_SOLUTIONS_DIR="${ZARBOLT_DATA_DIR}/solutions")

# The real game's online victory test prepares its database with the tool.
if(TARGET game_process_tests)
  add_dependencies(game_process_tests zarbolt-platform)
endif()
