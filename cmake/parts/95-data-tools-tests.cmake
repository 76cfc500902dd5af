# Tests of the save inspector (zarbolt-check save) and the platform database
# tool, run as programs.
file(GLOB ZARBOLT_DATA_TOOL_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/data_tools/*.cpp)
if(ZARBOLT_DATA_TOOL_TESTS)
  zarbolt_add_test(data_tool_tests SOURCES ${ZARBOLT_DATA_TOOL_TESTS} LIBS zarbolt_persistence SQLite::SQLite3 LABELS tools)
  target_include_directories(data_tool_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(data_tool_tests PRIVATE
    ZARBOLT_CHECK_EXE="$<TARGET_FILE:zarbolt-check>"
    ZARBOLT_PLATFORM_EXE="$<TARGET_FILE:zarbolt-platform>")
  add_dependencies(data_tool_tests zarbolt-check zarbolt-platform)
endif()
