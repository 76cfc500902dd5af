# The online layer: our platform interface with three backends (none, a local
# service kept in SQLite, and a leaderboard server over HTTP, chosen by
# ZARBOLT_PLATFORM) and the leaderboards. It links no graphics library; the
# score panels' drawing lives with the menus. The reference solutions that
# give the developer's rows are read as board files (persistence).
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

file(GLOB ZARBOLT_ONLINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/srcs/online/*.cpp)
add_library(zarbolt_online STATIC ${ZARBOLT_ONLINE_SOURCES})
target_include_directories(zarbolt_online PUBLIC ${CMAKE_SOURCE_DIR}/incs)
target_link_libraries(zarbolt_online PUBLIC zarbolt_language zarbolt_persistence Threads::Threads
                      PRIVATE SQLite::SQLite3 PkgConfig::HTTPLIB nlohmann_json::nlohmann_json)

file(GLOB ZARBOLT_ONLINE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/online/*.cpp)
if(ZARBOLT_ONLINE_TESTS)
  zarbolt_add_test(online_tests SOURCES ${ZARBOLT_ONLINE_TESTS} LIBS zarbolt_online SQLite::SQLite3 LABELS online)
  target_include_directories(online_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
