#include "persistence/save_store.hpp"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "localization/translation_table.hpp"
#include "persistence/atomic_file.hpp"
#include "persistence/save_codec.hpp"
#include "persistence/save_repair.hpp"

const char* saveSourceName(SaveSource source) {
  switch (source) {
    case SaveSource::Main: return "main";
    case SaveSource::Backup: return "backup";
    case SaveSource::Defaults: return "defaults";
  }
  return "defaults";
}

SaveStore::SaveStore(SaveStoreSettings settings) : settings_(std::move(settings)) {}

std::string SaveStore::mainPath() const { return settings_.folder + "/" + kSaveFileName; }
std::string SaveStore::backupPath() const { return settings_.folder + "/" + kBackupFileName; }

bool SaveStore::readGood(const std::string& path, SaveFile& saveFile, std::string& bytes) const {
  saveFile.Clear();
  return readWholeFile(path, bytes, kMaxSaveFileBytes) && parseSaveFile(bytes, saveFile);
}

void SaveStore::keepDamagedMainFile() const {
  std::string bytes;
  if (!readWholeFile(mainPath(), bytes, kMaxSaveFileBytes) || bytes.empty()) return;
  std::rename(mainPath().c_str(), (settings_.folder + "/" + kDamagedFileName).c_str());
}

SaveSource SaveStore::load(SaveFile& saveFile) {
  SaveSource source = SaveSource::Main;
  std::string bytes;
  if (!readGood(mainPath(), saveFile, bytes)) {
    if (readGood(backupPath(), saveFile, bytes)) {
      // The main file gets the backup's very bytes; if that fails the next save retries.
      writeFileAtomically(mainPath(), bytes);
      source = SaveSource::Backup;
    } else {
      saveFile.Clear();
      keepDamagedMainFile();
      createDefaults(saveFile);
      source = SaveSource::Defaults;
    }
  }
  repairs_ = repairSaveFile(saveFile, settings_.fullscreenModes);
  currentLanguage = saveFile.options().language();
  return source;
}

bool SaveStore::write(const SaveFile& saveFile) const {
  std::string bytes;
  if (!serializeSaveFile(saveFile, bytes)) return false;
  return writeFileAtomically(mainPath(), bytes) && writeFileAtomically(backupPath(), bytes);
}

void SaveStore::save(const SaveFile& saveFile) const {
  if (!write(saveFile)) std::exit(1);
}

void SaveStore::createDefaults(SaveFile& saveFile) const {
  std::string platformLanguage = settings_.platformLanguage ? settings_.platformLanguage() : std::string();
  fillDefaults(saveFile, settings_.fullscreenModes, firstStartLanguage(platformLanguage));
  save(saveFile);
}
