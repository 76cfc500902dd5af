# The translation table: texts files compiled in at build time, and the lookup.
# It links no graphics library.
set(ZARBOLT_TEXTS_DIR ${CMAKE_SOURCE_DIR}/srcs/localization/texts)

# The texts file format, shared by the generator and the tests.
add_library(zarbolt_text_format STATIC ${CMAKE_SOURCE_DIR}/srcs/localization/text_file_format.cpp)
target_include_directories(zarbolt_text_format PUBLIC ${CMAKE_SOURCE_DIR}/incs)

add_executable(zarbolt-texts-gen ${CMAKE_SOURCE_DIR}/tools/texts/main.cpp)
target_link_libraries(zarbolt-texts-gen PRIVATE zarbolt_text_format)

# One file per language; a language whose file is not there yet is simply not
# in the table. Adding a file re-runs the glob at the next build.
file(GLOB ZARBOLT_TEXT_FILES CONFIGURE_DEPENDS ${ZARBOLT_TEXTS_DIR}/*.txt)
list(SORT ZARBOLT_TEXT_FILES)
set(ZARBOLT_BUILTIN_TEXTS ${CMAKE_BINARY_DIR}/generated/localization/builtin_texts.cpp)
add_custom_command(OUTPUT ${ZARBOLT_BUILTIN_TEXTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/localization
  COMMAND zarbolt-texts-gen ${ZARBOLT_BUILTIN_TEXTS} ${ZARBOLT_TEXT_FILES}
  DEPENDS zarbolt-texts-gen ${ZARBOLT_TEXT_FILES}
  COMMENT "Compiling the texts of every language")

add_library(zarbolt_localization STATIC
  ${CMAKE_SOURCE_DIR}/srcs/localization/translation_table.cpp
  ${ZARBOLT_BUILTIN_TEXTS})
target_include_directories(zarbolt_localization
  PUBLIC ${CMAKE_SOURCE_DIR}/incs
  PRIVATE ${CMAKE_SOURCE_DIR}/srcs/localization)
target_link_libraries(zarbolt_localization PUBLIC zarbolt_text_format)
