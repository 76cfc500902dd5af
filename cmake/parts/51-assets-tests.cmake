# Tests of the generated assets tree: they read build/assets, so the generator runs first.
find_package(SFML 2.5 COMPONENTS audio graphics REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

file(GLOB ZARBOLT_ASSETS_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/assets/*.cpp)
if(ZARBOLT_ASSETS_TESTS)
  zarbolt_add_test(assets_tests SOURCES ${ZARBOLT_ASSETS_TESTS}
    LIBS sfml-audio sfml-graphics PkgConfig::FREETYPE LABELS assets)
  add_dependencies(assets_tests zarbolt_assets)
endif()
