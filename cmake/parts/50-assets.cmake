# zarbolt-assets: generates the pictures, animations, sounds and music, and
# copies the fonts, into build/assets. The build runs it when its code changes.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft freetype2)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

file(GLOB_RECURSE ZARBOLT_ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assets/*.cpp)
add_executable(zarbolt-assets ${ZARBOLT_ASSET_SOURCES})
target_include_directories(zarbolt-assets PRIVATE ${CMAKE_SOURCE_DIR}/tools/assets ${CMAKE_SOURCE_DIR}/incs)
target_link_libraries(zarbolt-assets PRIVATE PkgConfig::CAIRO PkgConfig::VORBIS)

set(ZARBOLT_ASSETS_STAMP ${CMAKE_BINARY_DIR}/assets.stamp)
add_custom_command(OUTPUT ${ZARBOLT_ASSETS_STAMP}
  COMMAND zarbolt-assets ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZARBOLT_ASSETS_STAMP}
  DEPENDS zarbolt-assets
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Generating the game's assets")
add_custom_target(zarbolt_assets ALL DEPENDS ${ZARBOLT_ASSETS_STAMP})
