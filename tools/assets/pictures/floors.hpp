#pragma once
// The seven floors of the board, from the top (4F, height 3) to the bottom
// (B3F, height -3): their names and palettes. The upper floors are bright and
// warm, the cellars darker and moodier.

#include <string>
#include <vector>

#include "draw/color.hpp"

enum class FloorTheme { Sky, Orchard, Meadow, Town, Cellar, Cave, Magma };

struct FloorLook {
  std::string name;   // "4F" ... "B3F", as in "background-4F"
  FloorTheme theme;
  draw::Rgb backdrop; // main background colour
  draw::Rgb tile;     // tile top colour
  draw::Rgb accent;   // decoration accent (flowers, crystals, glow)
  bool underground;
};

const std::vector<FloorLook>& floorLooks();
const FloorLook& floorLook(const std::string& name);
