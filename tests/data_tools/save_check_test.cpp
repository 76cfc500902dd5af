// zarbolt-check save DIR: the save inspector reports what the game would load.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "persistence/save_codec.hpp"
#include "persistence/save_store.hpp"
#include "support/temp_folder.hpp"
#include "support/tool_runner.hpp"

namespace {
std::map<std::string, std::string> keyValues(const std::string& text) {
  std::map<std::string, std::string> values;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return values;
}

TEST(SaveCheck, EmptyFolderGetsTheDefaults) {
  TempFolder folder;
  ToolResult r = runTool(ZARBOLT_CHECK_EXE, {"save", folder.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  auto v = keyValues(r.out);
  EXPECT_EQ(v["source"], "defaults");
  EXPECT_EQ(v["levels"], "42");
  EXPECT_EQ(v["unlocked"], "0");
  EXPECT_EQ(v["finished"], "");
  EXPECT_EQ(v["language"], "english");
  EXPECT_EQ(v["window"], "WINDOW_WINDOWED,DISPLAY_LETTERBOX,1280,720");
  EXPECT_EQ(readBytes(folder.file(kSaveFileName)), readBytes(folder.file(kBackupFileName)));
}

TEST(SaveCheck, ReportsProgressFromTheBackupWhenTheMainFileIsGone) {
  TempFolder folder;
  SaveFile file;
  fillDefaults(file, {{1600, 900}}, "german");
  for (int i : {2, 3, 4}) file.mutable_level(i)->set_isunlocked(true);
  file.mutable_level(2)->set_isfinished(true);
  file.mutable_options()->mutable_window()->set_style(SaveFile::Options::Window::WINDOW_BORDERLESS);
  std::string bytes;
  ASSERT_TRUE(serializeSaveFile(file, bytes));
  writeBytes(folder.file(kBackupFileName), bytes);

  ToolResult r = runTool(ZARBOLT_CHECK_EXE, {"save", folder.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  auto v = keyValues(r.out);
  EXPECT_EQ(v["source"], "backup");
  EXPECT_EQ(v["unlocked"], "0,2,3,4");
  EXPECT_EQ(v["finished"], "2");
  EXPECT_EQ(v["language"], "german");
  EXPECT_EQ(v["window"], "WINDOW_BORDERLESS,DISPLAY_LETTERBOX,1600,900");
  EXPECT_EQ(readBytes(folder.file(kSaveFileName)), bytes);
}

TEST(SaveCheck, BadArgumentsExitWithStatusTwo) {
  TempFolder folder;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"save"}, {"save", folder.path(), "extra"}, {"save", folder.file("nothing-here")}}) {
    ToolResult r = runTool(ZARBOLT_CHECK_EXE, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(r.err.empty());
  }
}
}  // namespace
