# The .anim description of monster sheets: a small parser without graphics, used
# by the game's monsters and by the asset tests.
add_library(zarbolt_anim STATIC ${CMAKE_SOURCE_DIR}/srcs/frame/anim_format.cpp)
target_include_directories(zarbolt_anim PUBLIC ${CMAKE_SOURCE_DIR}/incs)
