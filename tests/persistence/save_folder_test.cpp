// The save store in a folder someone else has touched: links planted under
// the temporary names, a save grown to the size limit, and files that cannot
// be read, which are kept aside rather than overwritten.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "persistence/atomic_file.hpp"
#include "persistence/save_codec.hpp"
#include "persistence/save_store.hpp"
#include "support/temp_folder.hpp"

namespace {
namespace fs = std::filesystem;

SaveFile playedSave() {
  SaveFile file;
  fillDefaults(file, {{1920, 1080}}, "french");
  file.mutable_level(2)->set_isunlocked(true);
  file.mutable_level(2)->set_isfinished(true);
  return file;
}

std::string encoded(const SaveFile& file) {
  std::string bytes;
  EXPECT_TRUE(serializeSaveFile(file, bytes));
  return bytes;
}

// A field of no version of the game (number 1000, length-delimited) holding
// filler, so that the whole file is exactly total bytes long.
std::string withFiller(std::string bytes, size_t total) {
  const size_t header = 2 + 4;  // the field's tag (2 bytes) and a 4-byte length
  size_t filler = total - bytes.size() - header;
  bytes += static_cast<char>(0xc2);
  bytes += static_cast<char>(0x3e);  // (1000 << 3) | 2 as a varint
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(((filler >> (7 * i)) & 0x7f) | (i < 3 ? 0x80 : 0));
  bytes.append(filler, 'z');
  EXPECT_EQ(bytes.size(), total);
  return bytes;
}

TEST(SaveFolder, TheTemporaryFileIsAlwaysNewAndNeverWrittenThroughALink) {
  struct Case {
    const char* name;
    const char* planted;  // the temporary name something was left under
    bool dangling;        // a link to a file that does not exist yet
    bool stale;           // a plain file left by a crash
  };
  const Case cases[] = {
      {"link at the main file's temporary name", "zorvel.sav.tmp", false, false},
      {"link at the backup's temporary name", "zorvel.sav.bak.tmp", false, false},
      {"link to a file that does not exist", "zorvel.sav.tmp", true, false},
      {"stale temporary file", "zorvel.sav.tmp", false, true},
  };
  for (const Case& c : cases) {
    TempFolder outside, saves;
    const std::string victim = outside.file("victim");
    if (!c.dangling) writeBytes(victim, "keep\n");
    if (c.stale)
      writeBytes(saves.file(c.planted), "half a save");
    else
      fs::create_symlink(victim, saves.file(c.planted));

    SaveStore store({saves.path(), {}, nullptr});
    SaveFile file = playedSave();
    ASSERT_TRUE(store.write(file)) << c.name << ": " << store.writeProblem();
    if (c.dangling) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(victim))) << c.name;
    } else if (!c.stale) {
      EXPECT_EQ(readBytes(victim), "keep\n") << c.name;
    }
    for (const char* name : {kSaveFileName, kBackupFileName}) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saves.file(name)))) << c.name << ": " << name;
      EXPECT_EQ(readBytes(saves.file(name)), encoded(file)) << c.name << ": " << name;
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(saves.file(c.planted)))) << c.name;
  }
}

TEST(SaveFolder, ASaveIsNeverWrittenLargerThanTheLoaderReads) {
  SaveFile huge = playedSave();
  huge.mutable_options()->set_language(std::string(kMaxSaveFileBytes, 'x'));
  std::string bytes;
  EXPECT_FALSE(serializeSaveFile(huge, bytes));
  TempFolder saves;
  SaveStore store({saves.path(), {}, nullptr});
  EXPECT_FALSE(store.write(huge));
  EXPECT_NE(store.writeProblem().find("does not fit"), std::string::npos) << store.writeProblem();
  EXPECT_FALSE(fs::exists(saves.file(kSaveFileName)));
}

TEST(SaveFolder, ASaveGrownToTheLimitKeepsItsProgressAfterRepairAndSave) {
  // 30 levels: the load adds the twelve missing ones, and the file grows by
  // some 500 bytes on saving, past the limit.
  SaveFile played = playedSave();
  played.mutable_level()->DeleteSubrange(30, 12);
  const std::string bytes = withFiller(encoded(played), 16776916);
  TempFolder saves;
  writeBytes(saves.file(kSaveFileName), bytes);
  writeBytes(saves.file(kBackupFileName), bytes);

  SaveStore store({saves.path(), {}, nullptr});
  SaveFile loaded;
  ASSERT_EQ(store.load(loaded), SaveSource::Main);
  store.save(loaded);
  EXPECT_LE(readBytes(saves.file(kSaveFileName)).size(), kMaxSaveFileBytes);

  SaveFile again;
  SaveStore next({saves.path(), {}, nullptr});
  EXPECT_EQ(next.load(again), SaveSource::Main);
  EXPECT_EQ(again.level_size(), 42);
  EXPECT_TRUE(again.level(2).isfinished());
  EXPECT_EQ(again.options().language(), "french");
}

TEST(SaveFolder, FilesThatCannotBeReadAreKeptAsNumberedDamagedCopies) {
  const std::string garbage("\xff\xff\xff\xff not a save", 16);
  const std::string oversized = withFiller(encoded(playedSave()), kMaxSaveFileBytes + 100);
  struct Case {
    const char* name;
    std::string main, backup;  // empty: no file
  };
  const Case cases[] = {
      {"both scrambled", garbage, garbage + "!"},
      {"both over the size limit", oversized, oversized + "!"},
      {"main over the limit, no backup", oversized, ""},
      {"scrambled main, empty backup", garbage, ""},
  };
  for (const Case& c : cases) {
    TempFolder saves;
    const std::string first = saves.file(kDamagedFileName);
    writeBytes(first, "an earlier damaged copy");
    writeBytes(saves.file(kSaveFileName), c.main);
    if (!c.backup.empty()) writeBytes(saves.file(kBackupFileName), c.backup);

    SaveFile file;
    EXPECT_EQ(SaveStore({saves.path(), {}, nullptr}).load(file), SaveSource::Defaults) << c.name;
    EXPECT_EQ(readBytes(first), "an earlier damaged copy") << c.name;
    EXPECT_EQ(readBytes(first + ".1"), c.main) << c.name;
    if (c.backup.empty())
      EXPECT_FALSE(fs::exists(first + ".2")) << c.name;
    else
      EXPECT_EQ(readBytes(first + ".2"), c.backup) << c.name;
    EXPECT_EQ(readBytes(saves.file(kSaveFileName)), readBytes(saves.file(kBackupFileName))) << c.name;
  }
}
}  // namespace
