#pragma once
// The first-start contents of the save data.

#include <string>
#include <vector>

#include "save.pb.h"

// A fullscreen mode as the system reports it.
struct ScreenSize {
  int width = 0;
  int height = 0;
};

// The window size used when the system reports no fullscreen mode at all.
constexpr ScreenSize kFallbackWindowSize{1280, 720};

// The languages a save file may name, in the translation table's order.
const std::vector<std::string>& saveLanguages();
bool isSaveLanguage(const std::string& name);
// The language a first start picks from the platform's game language:
// "english" unless the platform names one of the first-start languages.
std::string firstStartLanguage(const std::string& platformLanguage);

// The floor height a level starts on: 0..3 above ground, -1..-3 below.
int defaultStartFloor(int levelIndex);
// Level entry i as a first start creates it.
SaveFile::Level defaultLevel(int levelIndex);
// The first (best) fullscreen mode, or the fallback size.
ScreenSize defaultWindowSize(const std::vector<ScreenSize>& fullscreenModes);

// Clears saveFile and fills it with the first-start contents (without saving).
void fillDefaults(SaveFile& saveFile, const std::vector<ScreenSize>& fullscreenModes,
                  const std::string& language);
