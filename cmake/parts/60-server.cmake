# zarbolt-server: the shared leaderboard service over PostgreSQL. It re-scores
# every upload with the puzzle core and keeps the online layer's board names.
# cpp-httplib and nlohmann-json are found by the online layer's part.
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)

file(GLOB ZARBOLT_SERVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/srcs/server/*.cpp)
list(REMOVE_ITEM ZARBOLT_SERVER_SOURCES ${CMAKE_SOURCE_DIR}/srcs/server/main.cpp)
add_library(zarbolt_server STATIC ${ZARBOLT_SERVER_SOURCES})
target_include_directories(zarbolt_server PUBLIC ${CMAKE_SOURCE_DIR}/incs)
target_link_libraries(zarbolt_server PUBLIC zarbolt_online zarbolt_language PkgConfig::PQXX PkgConfig::HTTPLIB
                      nlohmann_json::nlohmann_json OpenSSL::Crypto ZLIB::ZLIB Threads::Threads)

add_executable(zarbolt-server ${CMAKE_SOURCE_DIR}/srcs/server/main.cpp)
target_link_libraries(zarbolt-server PRIVATE zarbolt_server)

# The server's tests start their own PostgreSQL cluster once and a server per
# test, so the program runs as one test rather than one process per case.
file(GLOB ZARBOLT_SERVER_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/server/*.cpp)
if(ZARBOLT_SERVER_TESTS)
  add_executable(server_tests ${ZARBOLT_SERVER_TESTS})
  target_include_directories(server_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(server_tests PRIVATE zarbolt_server zarbolt_check_common GTest::gtest GTest::gtest_main)
  target_compile_definitions(server_tests PRIVATE ZARBOLT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             ZARBOLT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(server_tests zarbolt-server)
  add_test(NAME server_tests COMMAND server_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(server_tests PROPERTIES LABELS server TIMEOUT 600)
endif()

# The load program (bench/server_load): simulated players against a server and
# a cluster of its own, on 127.0.0.1 only.
if(ZARBOLT_BENCH)
  add_executable(server_load ${CMAKE_SOURCE_DIR}/bench/server_load.cpp ${CMAKE_SOURCE_DIR}/bench/server_load_puzzles.cpp)
  target_include_directories(server_load PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(server_load PRIVATE zarbolt_server zarbolt_check_common)
  target_compile_definitions(server_load PRIVATE ZARBOLT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             ZARBOLT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(server_load zarbolt-server)
endif()

# What sharing the rate limits through PostgreSQL costs a request (bench/rate_limit_cost).
if(ZARBOLT_BENCH)
  add_executable(rate_limit_cost ${CMAKE_SOURCE_DIR}/bench/rate_limit_cost.cpp)
  target_include_directories(rate_limit_cost PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(rate_limit_cost PRIVATE zarbolt_server)
  target_compile_definitions(rate_limit_cost PRIVATE ZARBOLT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(rate_limit_cost zarbolt-server)
endif()

# What a game start costs the server and the network, with the boards'
# summaries and with the whole boards as before (bench/summary_read_cost).
if(ZARBOLT_BENCH)
  add_executable(summary_read_cost ${CMAKE_SOURCE_DIR}/bench/summary_read_cost.cpp)
  target_include_directories(summary_read_cost PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(summary_read_cost PRIVATE zarbolt_server)
  target_compile_definitions(summary_read_cost PRIVATE ZARBOLT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(summary_read_cost zarbolt-server)
endif()

# What the game's online step costs a frame when the server is away or slow.
if(ZARBOLT_BENCH)
  add_executable(online_step_timing ${CMAKE_SOURCE_DIR}/bench/online_step_timing.cpp)
  target_include_directories(online_step_timing PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(online_step_timing PRIVATE zarbolt_online PkgConfig::HTTPLIB)
endif()
