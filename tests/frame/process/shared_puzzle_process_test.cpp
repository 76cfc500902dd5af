// The real program against a real leaderboard server holding published
// puzzles: the Puzzles world's Shared view opened with the keys, a puzzle
// chosen with the pointer, downloaded into the puzzles folder, its solution
// pasted and won, and its three entries on the server.
#include <gtest/gtest.h>

#include "game_process_support.hpp"
#include "language/headless_runner.hpp"
#include "persistence/puzzle_files.hpp"

#ifdef ZARBOLT_SERVER_EXE
#include "support/postgres_cluster.hpp"
#include "support/server_process.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace game_process;

namespace {
// The output of a zarbolt-platform command against the server, or "" when it fails.
std::string platformOutput(const fs::path& dir, const std::string& url, const fs::path& token,
                           const std::string& command) {
  const fs::path out = dir / "tool.txt";
  const std::string line =
      kPlatformTool + " " + url + " --token '" + token.string() + "' " + command + " > '" + out.string() + "' 2>&1";
  if (std::system(line.c_str()) != 0) return std::string();
  return fileBytes(out);
}

// Where the Shared view draws the row of a page: one line a puzzle under the heading line.
float sharedRowY(int row) { return 150.f + 34.f * static_cast<float>(row) + 16.f; }

void screenshot(const std::string& name) {
  if (const char* shots = std::getenv("ZARBOLT_TEST_SCREENSHOTS"))
    std::system(("import -window root '" + (fs::path(shots) / (name + ".png")).string() + "' 2>/dev/null").c_str());
}
}  // namespace

TEST(GameProcess, ASharedPuzzleIsListedDownloadedWonAndItsScoresAreOnTheServer) {
  REQUIRE_GAME_ENVIRONMENT();
  if (!fs::exists(kPlatformTool)) GTEST_SKIP() << "needs zarbolt-platform";
  if (std::system("command -v xclip > /dev/null") != 0) GTEST_SKIP() << "needs xclip";
  PostgresCluster cluster;
  ASSERT_TRUE(cluster.ok()) << cluster.reason();
  ASSERT_TRUE(cluster.createDatabase("boards"));
  RunDir run;
  // The Puzzles world is where "Play" leads.
  prepareRun(run, "english", [](SaveFile& save) { save.set_ispuzzleworld(true); });
  const fs::path adminToken = run.path / "admin.token";
  std::ofstream(adminToken) << std::string(64, 'a') << "\n";
  fs::permissions(adminToken, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  const fs::path log = run.path / "server.log";
  ServerProcess server(ZARBOLT_SERVER_EXE, cluster.conninfo("boards"), 0, {"--admin-token-file", adminToken.string()},
                       log.string());
  ASSERT_FALSE(server.url().empty()) << fileBytes(log);

  // Another player publishes three puzzles, light and dark.
  const fs::path author = run.path / "ada.token";
  ASSERT_NE(platformOutput(run.path, server.url(), author, "register ada"), "");
  const std::string sources = std::string(ZARBOLT_SOURCE_DIR) + "/data/puzzles/src/";
  for (const char* name : {"mirror", "double-take", "zigzag"})
    ASSERT_EQ(platformOutput(run.path, server.url(), author, "publish '" + sources + name + ".txt'").rfind("puzzle=", 0),
              0u)
        << name;
  HeadlessRunner runner;
  PuzzleFile source = loadPuzzleFile(sources + "double-take.txt", runner);
  ASSERT_TRUE(source.puzzle);
  const std::string id = source.puzzle->id();
  const std::vector<std::string> rows = {">&:.:+v", "^    .<", "       ", "       "};
  LevelDefinition scoring;
  source.puzzle->buildScoringLevel(scoring);
  const CheckResult expected =
      runner.scoreSolution(packRows(rows, false), *source.puzzle, scoring.inputs, scoring.expected);
  ASSERT_FALSE(expected.failed);
  // Its row in the view: the server's newest-first order.
  std::istringstream listed(platformOutput(run.path, server.url(), author, "puzzles"));
  int row = -1, index = 0;
  for (std::string line; std::getline(listed, line); ++index)
    if (line.rfind(id + "\t", 0) == 0) row = index;
  ASSERT_GE(row, 0);

  // The requests before the game's own: the tool listed the puzzles too.
  const size_t before = logLines(log).size();
  GameProcess game(run.path, false, Sound::NullDevice, "ZARBOLT_PLATFORM=" + server.url());
  waitForMainMenu();
  // "Play": the Puzzles world, which makes the puzzles folder at its first visit.
  for (int tries = 0; tries < 3 && !fs::exists(run.path / "puzzles"); ++tries) {
    clickDesign(1540, 430);
    for (int wait = 0; wait < 40 && !fs::exists(run.path / "puzzles"); ++wait) std::this_thread::sleep_for(250ms);
  }
  ASSERT_TRUE(fs::exists(run.path / "puzzles"));
  std::this_thread::sleep_for(2s);
  // The Shared view: its first page asked of the server once the view is there.
  auto pageAnswered = [&] {
    std::vector<std::string> lines = logLines(log);
    for (size_t i = before; i < lines.size(); ++i)
      if (lines[i].rfind("GET /v1/puzzles", 0) == 0 && lines[i].find(" 200") != std::string::npos) return true;
    return false;
  };
  // A loaded machine may still be opening the menu when Tab comes: Tab again
  // only when no page was asked for.
  for (int tries = 0; tries < 3 && !pageAnswered(); ++tries) {
    xdo("key Tab");
    for (int wait = 0; wait < 40 && !pageAnswered(); ++wait) std::this_thread::sleep_for(250ms);
  }
  ASSERT_TRUE(pageAnswered()) << fileBytes(log);
  std::this_thread::sleep_for(1s);
  screenshot("shared-view");
  const fs::path kept = run.path / "puzzles" / (id + ".txt");
  for (int i = 0; i < 5 && !fs::exists(kept); ++i) {
    clickDesign(500, sharedRowY(row));
    for (int wait = 0; wait < 20 && !fs::exists(kept); ++wait) std::this_thread::sleep_for(250ms);
  }
  ASSERT_TRUE(fs::exists(kept)) << fileBytes(run.path / "game.log") << fileBytes(log);
  PuzzleFile downloaded = loadPuzzleFile(kept.string(), runner);
  ASSERT_TRUE(downloaded.puzzle);
  EXPECT_EQ(downloaded.puzzle->id(), id);
  EXPECT_FALSE(downloaded.puzzle->hasSolution());

  // The puzzle opens with its help: read to its end, click after click.
  SaveFile save;
  const SaveFile::PuzzleProgress* progress = nullptr;
  for (int i = 0; i < 40 && !(progress && progress->progress().hasbeenopenedonce()); ++i) {
    std::this_thread::sleep_for(500ms);
    clickDesign(960, 300);
    save = readSave(run.path / "zorvel.sav");
    progress = puzzleIn(save, id);
  }
  ASSERT_TRUE(progress && progress->progress().hasbeenopenedonce()) << fileBytes(run.path / "game.log");

  offerClipboard(run.path, "zarbolt puzzle " + id + "\n>&:.:+v\n^    .<\n");
  xdo("key ctrl+v");
  waitForSave(run.path, [&](const SaveFile& s) {
    const SaveFile::PuzzleProgress* p = puzzleIn(s, id);
    return p && p->progress().slot_size() > 0 &&
           p->progress().slot(p->progress().lastslot()).map().monster(1) == SaveFile::Level::Slot::Map::MN_SAV_IN;
  });
  xdo("key space");  // launch
  std::this_thread::sleep_for(300ms);
  xdo("key BackSpace");  // speed x4
  std::this_thread::sleep_for(300ms);
  xdo("key BackSpace");  // speed x20
  save = waitForSave(
      run.path,
      [&](const SaveFile& s) {
        const SaveFile::PuzzleProgress* p = puzzleIn(s, id);
        return p && p->progress().isfinished();
      },
      120s);
  progress = puzzleIn(save, id);
  ASSERT_TRUE(progress && progress->progress().isfinished());

  // The victory uploads to the puzzle's three boards on the server.
  const std::pair<const char*, int> boards[] = {
      {"monsters", expected.monstersNb}, {"tiles", expected.tilesNb}, {"moves", expected.movesNb}};
  for (const auto& [kind, score] : boards) {
    std::string entries;
    for (int i = 0; i < 50 && entries.empty(); ++i) {
      entries = platformOutput(run.path, server.url(), author, "entries puzzle" + id + kind);
      if (entries.empty()) std::this_thread::sleep_for(200ms);
    }
    EXPECT_NE(entries.find(" " + std::to_string(score) + " "), std::string::npos) << kind << ":\n" << entries;
  }
  std::this_thread::sleep_for(2s);
  screenshot("shared-victory");
  // Ended like closing its window: the victory screen may still be on its way on a loaded machine.
  game.signal(SIGTERM);
  EXPECT_EQ(game.waitForExit(20s), 0) << fileBytes(run.path / "game.log");
}
#endif
