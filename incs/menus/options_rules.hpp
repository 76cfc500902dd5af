#pragma once
// The options menu's rules that need no window: which resolution entry a
// size marks, the borderless size, and the volume buttons.

#include <string>

// "1080p", "900p", "720p", "540p", or "custom" for any other size.
std::string resolutionEntryFor(int width, int height);

struct WindowSize {
  int width;
  int height;
};
// A borderless window never exceeds the desktop: a chosen size wider or
// higher than the desktop becomes the desktop's size.
WindowSize borderlessSize(WindowSize chosen, WindowSize desktop);

// Whether the "-" and "+" buttons of a volume are clickable.
inline bool volumeCanDecrease(int volume) { return volume > 0; }
inline bool volumeCanIncrease(int volume) { return volume < 100; }

// The first level whose win shows a monster kind's picture on the shortcuts
// page (-1: always shown), by the kind's texture name.
int levelShowingShortcut(const std::string& textureName);
