/*
 * Holds the seven floor looks in one table that is built once, on the first call, and finds a look
 * by its exact name.
 */
#include "pictures/floors.hpp"

#include <stdexcept>

using draw::hex;

const std::vector<FloorLook>& floorLooks() {
  // Listed from the top floor down; only the four B floors are marked underground.
  static const std::vector<FloorLook> looks = {
      {"4F", FloorTheme::Sky, hex(0x8FD3FF), hex(0xF7E7B4), hex(0xFFFFFF), false},
      {"3F", FloorTheme::Orchard, hex(0xB6E388), hex(0xE9D8A6), hex(0xF0625A), false},
      {"2F", FloorTheme::Meadow, hex(0x7FD1AE), hex(0xD9C7A0), hex(0xFFD95A), false},
      {"1F", FloorTheme::Town, hex(0xF2C57C), hex(0xCDB592), hex(0xE0735A), false},
      {"B1F", FloorTheme::Cellar, hex(0x6B5A7E), hex(0x8C7A9E), hex(0xFFC46B), true},
      {"B2F", FloorTheme::Cave, hex(0x3E4A7A), hex(0x5D6BA8), hex(0x5FF2F2), true},
      {"B3F", FloorTheme::Magma, hex(0x3A2430), hex(0x6E3B3B), hex(0xFF8A2A), true},
  };
  return looks;
}

const FloorLook& floorLook(const std::string& name) {
  for (const FloorLook& f : floorLooks())
    if (f.name == name) return f;
  // A name that matches no entry, including a different case such as "b1f", throws instead of
  // returning a default look.
  throw std::logic_error("unknown floor " + name);
}
