/*
 * Finds the data folder from the executable's location and checks that it holds assets/. It then
 * puts solutions under the data folder, finds the save folder and creates the player folder. On
 * any failure it fills problem with a message and returns false.
 */
#include "frame/start_folders.hpp"

#include <filesystem>

#include "persistence/game_folders.hpp"

bool findStartFolders(StartFolders& folders, std::string& problem) {
  const std::string self = executableFolder();
  folders.data = findDataFolder(self);
  std::error_code error;
  if (folders.data.empty()) {
    problem = "no game data: neither " + self + "/assets nor " + self +
              "/../share/games/zarbolt/assets exists (set ZARBOLT_DATA to the folder that holds assets/)";
    return false;
  }
  if (!std::filesystem::is_directory(folders.data + "/assets", error)) {
    problem = "no game data: " + folders.data + " (ZARBOLT_DATA) holds no assets/ folder";
    return false;
  }
  folders.solutions = folders.data + "/solutions";
  folders.save = findSaveFolder();
  if (folders.save.empty()) {
    problem = "no folder for the save files: set ZARBOLT_HOME, XDG_DATA_HOME or HOME";
    return false;
  }
  // The result, and any problem message, come from makePlayerFolder.
  return makePlayerFolder(folders.save, problem);
}
