// Where the game reads its data and keeps the player's files, and the lock
// that keeps a second game off a save folder in use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "persistence/folder_lock.hpp"
#include "persistence/game_folders.hpp"
#include "support/temp_folder.hpp"

namespace {
namespace fs = std::filesystem;

// The map is held by a shared_ptr inside the lambda, so the c_str pointers it returns stay valid
// for as long as any copy of the lookup lives.
EnvironmentLookup environmentOf(std::map<std::string, std::string> values) {
  auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(values));
  return [shared](const char* name) -> const char* {
    auto it = shared->find(name);
    return it == shared->end() ? nullptr : it->second.c_str();
  };
}

mode_t modeOf(const std::string& path) {
  struct stat info {};
  // The result of stat is not checked; a missing path leaves info zeroed and gives mode 0.
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}
}  // namespace

TEST(SaveFolder, FollowsTheGamesVariableThenTheXdgRulesThenHome) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    std::string expected;
  } cases[] = {
      {"ZARBOLT_HOME first", {{"ZARBOLT_HOME", "/srv/saves"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/srv/saves"},
      {"then XDG_DATA_HOME", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}}, "/x/data/zarbolt"},
      {"a relative XDG_DATA_HOME is ignored", {{"XDG_DATA_HOME", "data"}, {"HOME", "/h"}}, "/h/.local/share/zarbolt"},
      {"an empty one too", {{"ZARBOLT_HOME", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/zarbolt"},
      {"then HOME", {{"HOME", "/home/zoe/"}}, "/home/zoe/.local/share/zarbolt"},
  };
  // The order is ZARBOLT_HOME as it stands, then an absolute XDG_DATA_HOME with /zarbolt added,
  // then HOME with /.local/share/zarbolt added. Empty values count as unset, and a trailing slash
  // on HOME gives no double slash.
  for (const Case& c : cases) EXPECT_EQ(findSaveFolder(environmentOf(c.environment)), c.expected) << c.what;
  // A relative ZARBOLT_HOME is taken from the working directory, and said in full.
  EXPECT_EQ(findSaveFolder(environmentOf({{"ZARBOLT_HOME", "run"}})), (fs::current_path() / "run").string());
  // Without HOME the password database still names a home.
  EXPECT_FALSE(findSaveFolder(environmentOf({})).empty());
}

TEST(DataFolder, IsTheVariableElseTheBuildTreeElseTheInstalledShare) {
  TempFolder root;
  const std::string build = root.file("build"), games = root.file("usr/games");
  // build has an assets folder beside it, so build itself is the data folder. usr/games has none,
  // so the share/games/zarbolt folder under its parent usr is used instead.
  fs::create_directories(build + "/assets");
  fs::create_directories(games);
  fs::create_directories(root.file("usr/share/games/zarbolt/assets"));
  const EnvironmentLookup none = environmentOf({});
  EXPECT_EQ(findDataFolder(build, none), build);
  EXPECT_EQ(findDataFolder(games, none), root.file("usr/share/games/zarbolt"));
  // usr has neither an assets folder beside it nor an installed share, so the result is empty.
  EXPECT_EQ(findDataFolder(root.file("usr"), none), "") << "neither beside nor installed";
  EXPECT_EQ(findDataFolder("", none), "");
  // ZARBOLT_DATA takes precedence over the build tree and loses its trailing slash; an empty value
  // counts as unset.
  EXPECT_EQ(findDataFolder(build, environmentOf({{"ZARBOLT_DATA", "/opt/zarbolt/"}})), "/opt/zarbolt");
  EXPECT_EQ(findDataFolder(build, environmentOf({{"ZARBOLT_DATA", ""}})), build);
}

TEST(DataFolder, PathsStayRelativeUntilAFolderIsSet) {
  // Before any folder is set, a path comes back as given.
  EXPECT_EQ(dataPath("assets/imgs/can.png"), "assets/imgs/can.png");
  setDataFolder("/usr/share/games/zarbolt");
  EXPECT_EQ(dataPath("assets/imgs/can.png"), "/usr/share/games/zarbolt/assets/imgs/can.png");
  // An empty folder makes dataFolder report ".".
  setDataFolder("");
  EXPECT_EQ(dataFolder(), ".");
}

TEST(SaveFolder, IsCreatedWithItsParentsForThePlayerOnly) {
  TempFolder root;
  std::string problem;
  const std::string folder = root.file("home/.local/share/zarbolt");
  // The missing parents are created too, each with mode 0700.
  ASSERT_TRUE(makePlayerFolder(folder, problem)) << problem;
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(root.file("home/.local")), 0700u);
  // An existing folder is fine and keeps its mode.
  chmod(folder.c_str(), 0750);
  EXPECT_TRUE(makePlayerFolder(folder, problem));
  EXPECT_EQ(modeOf(folder), 0750u);
  // A file in the way is said.
  writeBytes(root.file("file"), "x");
  // A file on the way makes the call fail, and problem names that file.
  EXPECT_FALSE(makePlayerFolder(root.file("file/zarbolt"), problem));
  EXPECT_EQ(problem, root.file("file") + " is not a folder");
}

TEST(FolderLock, OneHolderAtATimeAndTheBusyFolderIsLeftAlone) {
  TempFolder folder;
  {
    FolderLock first(folder.path());
    ASSERT_EQ(first.state(), FolderLockState::Held);
    // The refused second attempt must not touch the lock file: its write time and zero size stay
    // the same.
    const auto written = fs::last_write_time(folder.file(kLockFileName));
    FolderLock second(folder.path());
    EXPECT_EQ(second.state(), FolderLockState::Busy);
    EXPECT_EQ(fs::last_write_time(folder.file(kLockFileName)), written);
    EXPECT_EQ(fs::file_size(folder.file(kLockFileName)), 0u);
  }
  // Released with its holder.
  EXPECT_EQ(FolderLock(folder.path()).state(), FolderLockState::Held);
  // A folder that does not exist gives Failed, not Busy.
  EXPECT_EQ(FolderLock(folder.file("missing")).state(), FolderLockState::Failed);
}

TEST(FolderLock, AHolderKilledOutrightLeavesNothingThatBlocks) {
  TempFolder folder;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  // The child takes the lock, reports its state through the pipe, and pauses until SIGKILL, so it
  // never gets to release anything itself.
  if (child == 0) {
    FolderLock held(folder.path());
    char state = held.state() == FolderLockState::Held ? 'h' : 'x';
    (void)!write(ready[1], &state, 1);
    pause();
    _exit(0);
  }
  char state = 0;
  // Waiting for the child's report first ensures that Busy is checked against a lock that is
  // already held.
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  ASSERT_EQ(state, 'h');
  EXPECT_EQ(FolderLock(folder.path()).state(), FolderLockState::Busy);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Once the killed child has been reaped, the folder can be locked again.
  EXPECT_EQ(FolderLock(folder.path()).state(), FolderLockState::Held);
  close(ready[0]);
  close(ready[1]);
}
