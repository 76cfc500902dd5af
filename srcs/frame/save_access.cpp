/*
 * Keeps one SaveStore for the whole process, built on the chosen folder. loadSaveData adds the
 * fullscreen modes and, when a platform is present, a language callback, then loads the save and
 * sets the current language. writeSaveData makes a plain store if nothing was loaded before.
 */
#include "frame/save_access.hpp"

#include <memory>

#include "frame/game.hpp"
#include "frame/online_access.hpp"
#include "localization/translation_table.hpp"
#include "persistence/save_store.hpp"

namespace {
std::unique_ptr<SaveStore> store;
std::string chosenFolder = ".";

SaveStoreSettings folderSettings() {
  SaveStoreSettings settings;
  settings.folder = chosenFolder;
  return settings;
}
}  // namespace

// An empty folder means the current directory.
void useSaveFolder(const std::string& folder) { chosenFolder = folder.empty() ? "." : folder; }

void loadSaveData(Game& game) {
  SaveStoreSettings settings = folderSettings();
  for (const sf::VideoMode& m : game.fullscreenModes())
    settings.fullscreenModes.push_back({static_cast<int>(m.width), static_cast<int>(m.height)});
  // The callback holds game by reference, so game must outlive the store.
  if (game.platformAvailable) settings.platformLanguage = [&game] { return platformGameLanguage(game); };
  store = std::make_unique<SaveStore>(settings);
  store->load(game.saveFile);
  currentLanguage = game.saveFile.options().language();
}

void writeSaveData(Game& game) {
  if (!store) store = std::make_unique<SaveStore>(folderSettings());
  store->save(game.saveFile);
}

std::string saveFolder() { return store ? store->folder() : chosenFolder; }
