#pragma once
// Reads the save data at start and writes it back after every change, always
// to two files with the same bytes: the main file, then its backup. Free of any
// graphics: it runs before the window exists.

#include <functional>
#include <string>
#include <vector>

#include "persistence/save_defaults.hpp"
#include "save.pb.h"

constexpr const char* kSaveFileName = "zorvel.sav";
constexpr const char* kBackupFileName = "zorvel.sav.bak";
// When neither file can be read, each of them that holds something is kept
// under this name before the defaults replace it, so that nothing is
// destroyed: "zorvel.sav.damaged", then "zorvel.sav.damaged.1", ".2", ...
// never over an earlier copy.
constexpr const char* kDamagedFileName = "zorvel.sav.damaged";

enum class SaveSource { Main, Backup, Defaults };
const char* saveSourceName(SaveSource source);  // "main", "backup", "defaults"

struct SaveStoreSettings {
  std::string folder = ".";
  // The system's fullscreen modes, best first (the first start's window size).
  std::vector<ScreenSize> fullscreenModes;
  // The platform's game language; left empty when the platform is unavailable.
  std::function<std::string()> platformLanguage;
};

class SaveStore {
 public:
  explicit SaveStore(SaveStoreSettings settings);

  // Reads the main file, else the backup (which then also restores the main
  // file), else keeps both aside as damaged copies and creates and saves the
  // defaults. The result is repaired where a damaged file needs it (see
  // repairs()). Texts then follow the saved language. A file that cannot be
  // kept aside ends the process with status 1 and one line on stderr, before
  // anything overwrites it.
  SaveSource load(SaveFile& saveFile);
  // Writes both files; a save that cannot be written ends the process with
  // status 1, after one line on stderr telling what, where and why.
  void save(const SaveFile& saveFile) const;
  // Writes both files; false when one of them could not be written (see writeProblem()).
  bool write(const SaveFile& saveFile) const;
  // Why the last write failed: the file and the system's error text.
  const std::string& writeProblem() const { return writeProblem_; }
  // The first-start contents, then save().
  void createDefaults(SaveFile& saveFile) const;

  // What the last load had to repair (tags of repairSaveFile), empty for a sound file.
  const std::vector<std::string>& repairs() const { return repairs_; }
  std::string mainPath() const;
  const std::string& folder() const { return settings_.folder; }
  std::string backupPath() const;

 private:
  bool readGood(const std::string& path, SaveFile& saveFile, std::string& bytes) const;
  void keepAside(const std::string& path) const;

  SaveStoreSettings settings_;
  std::vector<std::string> repairs_;
  mutable std::string writeProblem_;
};
