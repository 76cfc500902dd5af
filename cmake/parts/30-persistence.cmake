# The save file: its message classes generated from srcs/save.proto (code
# includes "save.pb.h"), and the save store that reads and writes it. Nothing
# here links a graphics library: the store runs before the window exists.
find_package(Protobuf REQUIRED)

set(ZARBOLT_PROTO_OUT ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${ZARBOLT_PROTO_OUT})
add_custom_command(
  OUTPUT ${ZARBOLT_PROTO_OUT}/save.pb.h ${ZARBOLT_PROTO_OUT}/save.pb.cc
  COMMAND protobuf::protoc --proto_path=${CMAKE_SOURCE_DIR}/srcs --cpp_out=${ZARBOLT_PROTO_OUT}
          ${CMAKE_SOURCE_DIR}/srcs/save.proto
  DEPENDS ${CMAKE_SOURCE_DIR}/srcs/save.proto protobuf::protoc
  COMMENT "Generating the save file's message classes")
add_library(zarbolt_save_proto STATIC ${ZARBOLT_PROTO_OUT}/save.pb.cc)
# The generated code is not ours: keep its headers out of our warnings.
target_include_directories(zarbolt_save_proto SYSTEM PUBLIC ${ZARBOLT_PROTO_OUT})
target_compile_options(zarbolt_save_proto PRIVATE -w)
target_link_libraries(zarbolt_save_proto PUBLIC protobuf::libprotobuf)

file(GLOB ZARBOLT_PERSISTENCE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/srcs/persistence/*.cpp)
add_library(zarbolt_persistence STATIC ${ZARBOLT_PERSISTENCE_SOURCES})
target_include_directories(zarbolt_persistence PUBLIC ${CMAKE_SOURCE_DIR}/incs)
target_link_libraries(zarbolt_persistence PUBLIC zarbolt_save_proto zarbolt_language zarbolt_localization)

file(GLOB ZARBOLT_PERSISTENCE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/persistence/*.cpp)
if(ZARBOLT_PERSISTENCE_TESTS)
  zarbolt_add_test(persistence_tests SOURCES ${ZARBOLT_PERSISTENCE_TESTS} LIBS zarbolt_persistence LABELS persistence)
  target_include_directories(persistence_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
