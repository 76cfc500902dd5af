# The puzzle core: grid, instructions, headless runner, levels and their texts.
# It links no graphics library, so its tests run without a display.
file(GLOB ZARBOLT_LANGUAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/srcs/language/*.cpp)
add_library(zarbolt_language STATIC ${ZARBOLT_LANGUAGE_SOURCES})
target_include_directories(zarbolt_language PUBLIC ${CMAKE_SOURCE_DIR}/incs)
# Level titles and help pages come from the translation table. A puzzle's
# identity is a SHA-256 digest (libcrypto, which the game links already).
find_package(OpenSSL REQUIRED)
target_link_libraries(zarbolt_language PUBLIC zarbolt_localization PRIVATE OpenSSL::Crypto)

file(GLOB ZARBOLT_LANGUAGE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/language/*.cpp)
if(ZARBOLT_LANGUAGE_TESTS)
  zarbolt_add_test(language_tests SOURCES ${ZARBOLT_LANGUAGE_TESTS} LIBS zarbolt_language LABELS core)
endif()
