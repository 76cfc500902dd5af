# Tests of the translation table and the level texts. The width test measures
# every page with the fonts the asset generator copies into build/assets, so it
# comes after the assets part.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

file(GLOB ZARBOLT_LOCALIZATION_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/localization/*.cpp)
if(ZARBOLT_LOCALIZATION_TESTS)
  zarbolt_add_test(localization_tests SOURCES ${ZARBOLT_LOCALIZATION_TESTS}
    LIBS zarbolt_language zarbolt_localization zarbolt_text_format PkgConfig::FREETYPE LABELS localization)
  target_compile_definitions(localization_tests PRIVATE ZARBOLT_TEXTS_DIR="${ZARBOLT_TEXTS_DIR}")
  # The width test measures with the fonts the asset generator puts in build/assets.
  if(TARGET zarbolt_assets)
    add_dependencies(localization_tests zarbolt_assets)
  endif()
endif()
