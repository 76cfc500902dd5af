# zarbolt-check: the command-line solution checker. Each subcommand lives in its
# own tools/check/cmd_*.cpp and registers itself.
file(GLOB ZARBOLT_CHECK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/check/*.cpp)
add_executable(zarbolt-check ${ZARBOLT_CHECK_SOURCES})
target_include_directories(zarbolt-check PRIVATE ${CMAKE_SOURCE_DIR}/tools/check)
foreach(lib zarbolt_language zarbolt_localization zarbolt_persistence zarbolt_online)
  if(TARGET ${lib})
    target_link_libraries(zarbolt-check PRIVATE ${lib})
  endif()
endforeach()

file(GLOB ZARBOLT_CHECK_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/check/*.cpp)
if(ZARBOLT_CHECK_TESTS)
  zarbolt_add_test(check_tool_tests SOURCES ${ZARBOLT_CHECK_TESTS} LIBS zarbolt_language LABELS tools)
  target_compile_definitions(check_tool_tests PRIVATE ZARBOLT_CHECK_EXE="$<TARGET_FILE:zarbolt-check>")
  add_dependencies(check_tool_tests zarbolt-check)
endif()
