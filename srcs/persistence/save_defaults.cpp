/*
 * Builds a brand-new save: fillDefaults clears the message, adds one default level per index up to
 * kLevelCount, and sets the window, audio, bindings and the given language. The language list here
 * is also the one that repair accepts, and firstStartLanguage maps the platform's language onto it
 * with english as the fallback.
 */
#include "persistence/save_defaults.hpp"

#include "language/level_index.hpp"
#include "persistence/default_bindings.hpp"

const std::vector<std::string>& saveLanguages() {
  static const std::vector<std::string> names = {"english",   "french",   "german",  "russian",
                                                 "brazilian", "schinese", "japanese"};
  return names;
}

bool isSaveLanguage(const std::string& name) {
  for (const std::string& known : saveLanguages())
    if (known == name) return true;
  return false;
}

std::string firstStartLanguage(const std::string& platformLanguage) {
  // Russian is offered in the options menu but never picked at first start.
  for (const char* name : {"english", "french", "german", "schinese", "japanese", "brazilian"})
    if (platformLanguage == name) return name;
  return "english";
}

int defaultStartFloor(int levelIndex) {
  // Integer division rounds toward zero: level 7 gives 7/6 = 1, level 24 gives (18 - 24)/6 = -1,
  // and level 30 gives -12/6 = -2.
  return levelIndex <= 23 ? levelIndex / 6 : (18 - levelIndex) / 6;
}

SaveFile::Level defaultLevel(int levelIndex) {
  SaveFile::Level level;
  // Only level 0 starts unlocked and fresh, and odd indices are flagged dark.
  level.set_isunlocked(levelIndex == 0);
  level.set_isfinished(false);
  level.set_isdarkworld(levelIndex % 2 == 1);
  level.set_startfloor(defaultStartFloor(levelIndex));
  level.set_isfresh(levelIndex == 0);
  level.set_hasbeenopenedonce(false);
  SaveFile::Level::Scores* best = level.mutable_bestscores();
  // A -1 in a best score means no score has been set yet.
  best->set_monstersnb(-1);
  best->set_tilesnb(-1);
  best->set_movesnb(-1);
  return level;
}

ScreenSize defaultWindowSize(const std::vector<ScreenSize>& fullscreenModes) {
  // With no fullscreen modes reported, the fallback size is used; otherwise the first mode listed
  // is used.
  if (fullscreenModes.empty()) return kFallbackWindowSize;
  return fullscreenModes.front();
}

void fillDefaults(SaveFile& saveFile, const std::vector<ScreenSize>& fullscreenModes,
                  const std::string& language) {
  // Clearing first keeps no field of whatever the message held before.
  saveFile.Clear();
  saveFile.set_isabove(true);
  saveFile.set_isdarkworld(false);
  for (int i = 0; i < kLevelCount; ++i) *saveFile.add_level() = defaultLevel(i);

  SaveFile::Options* options = saveFile.mutable_options();
  options->set_language(language);
  SaveFile::Options::Window* window = options->mutable_window();
  window->set_style(SaveFile::Options::Window::WINDOW_WINDOWED);
  window->set_display(SaveFile::Options::Window::DISPLAY_LETTERBOX);
  ScreenSize size = defaultWindowSize(fullscreenModes);
  window->set_x(size.width);
  window->set_y(size.height);
  options->mutable_audio()->set_musicvolume(100);
  options->mutable_audio()->set_soundvolume(100);
  addDefaultBindings(*options);
  options->set_showshortcuts(false);
}
