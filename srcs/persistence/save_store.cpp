/*
 * Keeps the save in a main file and a backup that holds the same bytes. load reads the main file;
 * failing that, it reads the backup and copies its bytes back to main. If both fail, it moves
 * whatever unreadable files are there aside and writes fresh defaults. On every path the result is
 * repaired and its language is published. save and a failed move aside stop the process with a
 * message.
 */
#include "persistence/save_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "localization/translation_table.hpp"
#include "persistence/atomic_file.hpp"
#include "persistence/save_codec.hpp"
#include "persistence/regular_file.hpp"
#include "persistence/save_repair.hpp"

namespace {
// Renames without ever replacing what is at the new name (errno EEXIST then).
int renameKeepingTarget(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL or ENOSYS means the file system or kernel lacks the no-replace rename; any other
  // failure is returned with its errno.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without that kind of rename: look first.
  struct stat info;
  // lstat is used so that a link, even a dangling one, counts as present.
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from.c_str(), to.c_str());
}

[[noreturn]] void stopWith(const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
  std::exit(1);
}
}  // namespace

const char* saveSourceName(SaveSource source) {
  switch (source) {
    case SaveSource::Main: return "main";
    case SaveSource::Backup: return "backup";
    case SaveSource::Defaults: return "defaults";
  }
  // This is reached only for a value outside the enum.
  return "defaults";
}

SaveStore::SaveStore(SaveStoreSettings settings) : settings_(std::move(settings)) {}

std::string SaveStore::mainPath() const { return settings_.folder + "/" + kSaveFileName; }
std::string SaveStore::backupPath() const { return settings_.folder + "/" + kBackupFileName; }

bool SaveStore::readGood(const std::string& path, SaveFile& saveFile, std::string& bytes) const {
  // bytes keeps the raw file, so the backup can be copied to main unchanged.
  saveFile.Clear();
  return readRegularFile(path, kMaxSaveFileBytes, bytes) && parseSaveFile(bytes, saveFile);
}

void SaveStore::keepAside(const std::string& path) const {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return;  // nothing there
  if (S_ISREG(info.st_mode) && info.st_size == 0) return;  // holds nothing
  if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
    // A folder or a FIFO is no save of ours: it is neither read nor moved.
    std::fprintf(stderr, "%s: %s is not a regular file; it is not read\n", program_invocation_short_name,
                 path.c_str());
    return;
  }
  const std::string first = settings_.folder + "/" + kDamagedFileName;
  for (int n = 0; n < 1000; ++n) {
    // The first free name wins: with the damaged name and its .1 already taken, the file goes to
    // .2.
    std::string aside = n == 0 ? first : first + "." + std::to_string(n);
    if (renameKeepingTarget(path, aside) == 0) return;
    // Only a taken name moves on to the next one; any other error stops, because the defaults
    // written next would otherwise replace the main file.
    if (errno != EEXIST)
      stopWith("cannot keep the unreadable save file " + path + " aside as " + aside + " (" + std::strerror(errno) +
               "); stopping so that it is not overwritten");
  }
  stopWith("cannot keep the unreadable save file " + path + " aside: 1000 damaged copies are there already");
}

SaveSource SaveStore::load(SaveFile& saveFile) {
  SaveSource source = SaveSource::Main;
  std::string bytes;
  if (!readGood(mainPath(), saveFile, bytes)) {
    if (readGood(backupPath(), saveFile, bytes)) {
      // The main file gets the backup's very bytes; if that fails the next save retries.
      std::string ignored;
      writeFileAtomically(mainPath(), bytes, ignored);
      source = SaveSource::Backup;
    } else {
      // The defaults start from an empty message, whatever the failed reads left in it.
      saveFile.Clear();
      keepAside(mainPath());
      keepAside(backupPath());
      createDefaults(saveFile);
      source = SaveSource::Defaults;
    }
  }
  // Repair runs on every path, after the defaults were already saved, so its changes reach disk
  // only at the next save.
  repairs_ = repairSaveFile(saveFile, settings_.fullscreenModes);
  currentLanguage = saveFile.options().language();
  return source;
}

bool SaveStore::write(const SaveFile& saveFile) const {
  std::string bytes;
  if (!serializeSaveFile(saveFile, bytes)) {
    writeProblem_ = mainPath() + ": the save data does not fit in " + std::to_string(kMaxSaveFileBytes) + " bytes";
    return false;
  }
  // The backup is written only after the main file succeeded, so a failed main write leaves the
  // backup's older copy in place.
  return writeFileAtomically(mainPath(), bytes, writeProblem_) && writeFileAtomically(backupPath(), bytes, writeProblem_);
}

void SaveStore::save(const SaveFile& saveFile) const {
  if (!write(saveFile)) stopWith("cannot write the save file " + writeProblem_);
}

void SaveStore::createDefaults(SaveFile& saveFile) const {
  // With no platform callback, the empty name falls back to english.
  std::string platformLanguage = settings_.platformLanguage ? settings_.platformLanguage() : std::string();
  fillDefaults(saveFile, settings_.fullscreenModes, firstStartLanguage(platformLanguage));
  save(saveFile);
}
