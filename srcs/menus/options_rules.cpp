/*
 * Small rules of the options window: the name of a resolution entry, the window size used in
 * borderless mode, and the level whose completion reveals each shortcut picture.
 */
#include "menus/options_rules.hpp"

#include <map>

std::string resolutionEntryFor(int width, int height) {
  if (width == 1920 && height == 1080) return "1080p";
  if (width == 1600 && height == 900) return "900p";
  if (width == 1280 && height == 720) return "720p";
  if (width == 960 && height == 540) return "540p";
  // Only the four exact sizes have an entry of their own; any other size, such as 1366x768, is
  // "custom".
  return "custom";
}

WindowSize borderlessSize(WindowSize chosen, WindowSize desktop) {
  // If either side is larger than the desktop, the whole desktop size is used: a chosen 1920x800
  // on a 1600x900 desktop gives 1600x900.
  if (desktop.width < chosen.width || desktop.height < chosen.height) return desktop;
  return chosen;
}

int levelShowingShortcut(const std::string& textureName) {
  static const std::map<std::string, int> levels = {
      {"selectDirection", 0}, {"selectFloor", 0}, {"selectJump", 4}, {"selectDup", 6},
      {"selectIf", 10},       {"selectPop", 12},  {"selectMath", 14}, {"selectNb", 18},
      {"selectSwap", 24},     {"selectComp", 26}, {"selectMag", 32}};
  auto it = levels.find(textureName);
  // -1 means the picture does not depend on any level.
  return it == levels.end() ? -1 : it->second;
}
