# The monster sheets: the generator reads back its .anim files for the review
# picture; the tests read every .anim and the level catalogue (for the palette
# badge counts).
target_link_libraries(zarbolt-assets PRIVATE zarbolt_anim)
if(TARGET assets_tests)
  target_link_libraries(assets_tests PRIVATE zarbolt_anim zarbolt_language)
  # The board placements of the monsters, shared with the generator's review picture.
  target_include_directories(assets_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/assets)
endif()

file(GLOB ZARBOLT_ANIM_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/anim/*.cpp)
if(ZARBOLT_ANIM_TESTS)
  zarbolt_add_test(anim_format_tests SOURCES ${ZARBOLT_ANIM_TESTS} LIBS zarbolt_anim LABELS core)
endif()
