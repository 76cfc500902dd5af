// The Shared view of the Puzzles world on a real Game with a platform of its
// own: pages walked with the keys, the three orders, the line shown offline
// or after a failure (the player's list untouched), and a download kept in
// the puzzles folder beside a file of the player's that holds another puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "language/puzzle.hpp"
#include "localization/translation_table.hpp"
#include "menus/input_bindings.hpp"
#include "menus/puzzle_menu.hpp"
#include "menus2_test_support.hpp"
#include "online/unavailable_platform.hpp"
#include "frame/save_access.hpp"

namespace {
namespace fs = std::filesystem;

// Reads the whole file in binary mode, so downloads compare byte for byte with the texts the
// platform served. A file that cannot be opened streams no characters and gives an empty string.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Keeps published puzzles in memory and answers as a server would, one pump later.
class SharingPlatform : public UnavailablePlatform {
 public:
  // Succeeding here lets the services start a session, so the overrides below are reached instead
  // of the unavailable defaults.
  bool init() override { return true; }
  PersonaState personaState() override { return offline ? PersonaState::Offline : PersonaState::Online; }
  bool sharesPuzzles() override { return shares; }
  // Each request is logged in asked, so tests can check which order and page the menu asked for.
  // Plays and Solved sort a copy by descending count, and the stable sort keeps ties in their
  // newest-first order. New serves the published vector as it stands.
  PlatformCall listPublishedPuzzles(PuzzleSort sort, int page) override {
    asked.emplace_back(sort, page);
    std::vector<PublishedPuzzle> ordered = published;
    auto by = [sort](const PublishedPuzzle& p) { return sort == PuzzleSort::Plays ? p.plays : p.solvers; };
    if (sort != PuzzleSort::New)
      std::stable_sort(ordered.begin(), ordered.end(),
                       [&](const PublishedPuzzle& a, const PublishedPuzzle& b) { return by(a) > by(b); });
    // The flag is read when the call is made, not when it is answered. A test can let the list
    // load and then fail only the fetch that follows.
    const bool fails = failing;
    // The answer is queued and arrives only when the platform's callbacks run, which here happens
    // in pump().
    return queueCall([ordered, page, fails] {
      CallOutcome outcome;
      PuzzlesListed listed;
      const int total = static_cast<int>(ordered.size());
      listed.page = page;
      // Rounds up. With the fixture's 45 puzzles and the 20 a page the tests see, (45 + 19) / 20
      // gives 3 pages.
      listed.pages = (total + kPublishedPuzzlesPerPage - 1) / kPublishedPuzzlesPerPage;
      // Pages are 1-based. Page 3 covers indices 40 to 44, because min caps the end at the total.
      // A page past the end lists nothing.
      for (int i = (page - 1) * kPublishedPuzzlesPerPage; i < std::min(total, page * kPublishedPuzzlesPerPage); ++i)
        listed.puzzles.push_back(ordered[static_cast<size_t>(i)]);
      // A failing call answers with an empty list and flags an I/O failure.
      outcome.result = fails ? PuzzlesListed{} : listed;
      outcome.ioFailure = fails;
      return outcome;
    });
  }
  // The requested id is logged. A puzzle with no entry in texts is answered as not found, which is
  // how a withdrawn puzzle is modelled.
  PlatformCall fetchPublishedPuzzle(const std::string& id) override {
    fetched.push_back(id);
    auto text = texts.find(id);
    PuzzleFetched answer;
    answer.found = text != texts.end();
    if (answer.found) answer.text = text->second;
    const bool fails = failing;
    return queueCall([answer, fails] {
      CallOutcome outcome;
      outcome.result = fails ? PuzzleFetched{} : answer;
      outcome.ioFailure = fails;
      return outcome;
    });
  }

  // Kept newest first, so the New order is this vector's order.
  std::vector<PublishedPuzzle> published;  // newest first
  // The text served for each id when a puzzle is fetched.
  std::map<std::string, std::string> texts;
  std::vector<std::pair<PuzzleSort, int>> asked;
  std::vector<std::string> fetched;
  // All three flags are read at the moment of each call, so tests change them between cases.
  bool shares = true, offline = false, failing = false;
};

// A sample puzzle's shared form and identity.
struct Sample {
  std::string id, text;
};
// Loads a puzzle from the source tree's data folder through the game's runner. Returns its id and
// shared text, which the platform then serves as a download.
Sample sharedSample(HeadlessRunner& runner, const std::string& name) {
  PuzzleLoad load = loadPuzzle(readAll(std::string(ZARBOLT_SOURCE_DIR) + "/data/puzzles/" + name + ".txt"), runner);
  EXPECT_TRUE(load.puzzle) << name;
  return {load.puzzle->id(), sharedPuzzleText(*load.puzzle)};
}

struct SharedPuzzleViewTest : ::testing::Test, MenuGame {
  SharingPlatform* platform = nullptr;
  std::vector<std::string> entered;
  Sample mirror, zigzag;

  // The raw platform pointer stays valid while game.services owns the object. It also stays valid
  // when a test moves the services aside and back.
  SharedPuzzleViewTest() {
    auto owned = std::make_unique<SharingPlatform>();
    platform = owned.get();
    game.services = std::make_unique<OnlineServices>(std::move(owned));
    // With the puzzle world set, the level menu opens as a PuzzleMenu, which the dynamic_casts
    // below rely on.
    game.saveFile.set_ispuzzleworld(true);
    // Logs the puzzle's id instead of building a real scene, so tests can see which puzzle was
    // entered.
    game.makePuzzleScene = [this](Game&, std::shared_ptr<const Puzzle> puzzle) {
      entered.push_back(puzzle->id());
      return std::make_unique<CountingLevelScene>(-1);
    };
    mirror = sharedSample(game.verifier, "mirror");
    zigzag = sharedSample(game.verifier, "zigzag");
    // 45 puzzles, three pages; plays and solvers in orders of their own.
    for (int i = 0; i < 45; ++i) {
      // Sixteen hex digits plus the terminating nul. For example, i = 0 gives "000000000000a000".
      char id[17];
      std::snprintf(id, sizeof id, "%016x", 0xa000 + i);
      // 7 and 11 share no factor with 45, so each order gives every count from 0 to 44 exactly
      // once. Plays peaks at i = 32 (7 × 32 = 224, which is 44 mod 45), and solvers peaks at i = 4
      // (11 × 4 = 44). Those are the first titles expected under each order.
      platform->published.push_back({id, "Puzzle " + std::to_string(i), "author" + std::to_string(i), i % 2 == 1,
                                     (i * 7) % 45, (i * 11) % 45});
    }
    // The first two rows are replaced by real samples, so fetching them yields playable texts.
    // Mirror is row 0 in the New order.
    platform->published[0] = {mirror.id, "Mirror", "Ann", false, 3, 1};
    platform->published[1] = {zigzag.id, "Zigzag", "Bo", true, 2, 0};
    platform->texts[mirror.id] = mirror.text;
    platform->texts[zigzag.id] = zigzag.text;
  }
  PuzzleMenu& open() {
    // The session is started before the menu opens, so the menu sees the platform's state.
    game.services->startSession();
    game.goToLevelMenu();
    return dynamic_cast<PuzzleMenu&>(*game.levelMenu);
  }
  // What the game does each frame: the platform's pump, then the menu's step.
  void pump() {
    game.services->platform().runCallbacks();
    // After a puzzle has been entered the menu is gone, hence the check.
    if (game.levelMenu) game.levelMenu->step(16000);
  }
  // Step switches to the Shared tab, which asks for page 1. Pumping delivers the answer before the
  // test looks.
  PuzzleMenu& openShared() {
    PuzzleMenu& menu = open();
    menu.dispatchAction(input_action::Step);
    pump();
    return menu;
  }
  std::vector<std::string> titles(PuzzleMenu& menu) {
    std::vector<std::string> t;
    for (const PublishedPuzzle& p : menu.browser().puzzles()) t.push_back(p.title);
    return t;
  }
};

TEST_F(SharedPuzzleViewTest, TheKeysWalkThePagesAndTheTabAndThePointerSwitchViews) {
  PuzzleMenu& menu = open();
  EXPECT_FALSE(menu.showsShared());
  menu.dispatchAction(input_action::Step);
  EXPECT_TRUE(menu.showsShared());
  // The list has not arrived yet, because answers wait for pump().
  EXPECT_EQ(menu.sharedStatusLine(), translate("sharedLoading"));
  pump();
  EXPECT_EQ(menu.sharedStatusLine(), "");
  EXPECT_EQ(menu.browser().pages(), 3);
  ASSERT_EQ(menu.browser().puzzles().size(), 20u);
  EXPECT_EQ(menu.sharedSelected(), 0);

  // Nineteen steps down from row 0 reach the last of the page's 20 rows.
  for (int i = 0; i < 19; ++i) menu.dispatchAction(input_action::Down);
  EXPECT_EQ(menu.sharedSelected(), 19);
  menu.dispatchAction(input_action::Down);  // past the last row: the next page, from its first row
  pump();
  EXPECT_EQ(menu.browser().page(), 2);
  EXPECT_EQ(menu.sharedSelected(), 0);
  EXPECT_EQ(titles(menu).front(), "Puzzle 20");
  menu.dispatchAction(input_action::Up);  // before the first: the page before, from its last row
  pump();
  EXPECT_EQ(menu.browser().page(), 1);
  EXPECT_EQ(menu.sharedSelected(), 19);

  menu.showPage(2);  // the arrows' way, 0-based
  pump();
  EXPECT_EQ(menu.browser().puzzles().size(), 5u);
  menu.showPage(3);  // past the end: nothing asked
  // showPage(2) asked for 1-based page 3. The out-of-range showPage(3) added no request, so the
  // last one is still (New, 3).
  EXPECT_EQ(platform->asked.back(), std::make_pair(PuzzleSort::New, 3));

  // The tabs at the top, under the pointer.
  const sf::FloatRect mine = menu.tabBox(false);
  // Presses the centre of the tab's box.
  menu.press({mine.left + mine.width / 2, mine.top + mine.height / 2});
  EXPECT_FALSE(menu.showsShared());
  // No puzzles folder exists in this test, so the local list is empty.
  EXPECT_TRUE(menu.puzzles().empty());
  const sf::FloatRect shared = menu.tabBox(true);
  menu.press({shared.left + shared.width / 2, shared.top + shared.height / 2});
  EXPECT_TRUE(menu.showsShared());
}

TEST_F(SharedPuzzleViewTest, EachOrderIsAskedFromItsFirstPageAndComesInItsOrder) {
  PuzzleMenu& menu = openShared();
  struct Case {
    PuzzleSort sort;
    const char* first;
  } cases[] = {{PuzzleSort::Plays, "Puzzle 32"}, {PuzzleSort::Solved, "Puzzle 4"}, {PuzzleSort::New, "Mirror"}};
  for (const Case& c : cases) {
    // Each Help moves to the next order, from New to Plays, Solved and back to New. Each order
    // starts again from page 1.
    menu.dispatchAction(input_action::Help);  // the next order
    pump();
    EXPECT_EQ(platform->asked.back(), std::make_pair(c.sort, 1));
    EXPECT_EQ(menu.browser().sort(), c.sort);
    ASSERT_FALSE(menu.browser().puzzles().empty());
    EXPECT_EQ(titles(menu).front(), c.first);
  }
}

TEST_F(SharedPuzzleViewTest, WithoutAPlatformThatSharesOneLineSaysSoAndThePlayersListStays) {
  struct Case {
    const char* what;
    bool services, shares, offline, failing;
    const char* line;
  } cases[] = {
      {"no platform", false, true, false, false, "sharedOffline"},
      {"a platform that keeps none", true, false, false, false, "sharedOffline"},
      {"the player offline", true, true, true, false, "sharedOffline"},
      {"a server that does not answer", true, true, false, true, "sharedFailed"},
  };
  fs::create_directories("puzzles");
  // A file of the player's own, which must still be listed after each failure.
  std::ofstream("puzzles/mine.txt") << mirror.text;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the previous case's menu so each case opens a new one.
    game.levelMenu.reset();
    platform->shares = c.shares;
    platform->offline = c.offline;
    platform->failing = c.failing;
    std::unique_ptr<OnlineServices> kept;
    // Moves the services out of the game to model having no platform. They are put back at the end
    // of the case.
    if (!c.services) kept = std::move(game.services);
    // Without services there is no session to start, so the menu is opened directly and switched
    // with Step on the next line.
    PuzzleMenu& menu = c.services ? openShared() : (game.goToLevelMenu(), dynamic_cast<PuzzleMenu&>(*game.levelMenu));
    if (!c.services) menu.dispatchAction(input_action::Step);
    EXPECT_EQ(menu.sharedStatusLine(), translate(c.line));
    EXPECT_TRUE(menu.browser().puzzles().empty());
    menu.dispatchAction(input_action::Start);  // nothing to choose
    // Start with an empty list begins no download.
    EXPECT_FALSE(menu.browser().fetching());
    menu.dispatchAction(input_action::Step);
    ASSERT_EQ(menu.puzzles().size(), 1u);
    EXPECT_EQ(menu.puzzles().front().fileName, "mine.txt");
    if (!c.services) game.services = std::move(kept);
  }
}

TEST_F(SharedPuzzleViewTest, AChosenPuzzleIsKeptInTheFolderAndOpenedAndIsThenInTheLocalList) {
  PuzzleMenu& menu = openShared();
  menu.dispatchAction(input_action::Start);  // the first row: Mirror
  EXPECT_TRUE(menu.browser().fetching());
  EXPECT_EQ(platform->fetched, std::vector<std::string>{mirror.id});
  pump();
  EXPECT_EQ(entered, std::vector<std::string>{mirror.id});
  EXPECT_EQ(game.levelMenu, nullptr);
  // The download goes to the puzzles folder under the save folder, named after the puzzle's id.
  const fs::path file = fs::path(saveFolder()) / "puzzles" / (mirror.id + ".txt");
  EXPECT_EQ(readAll(file), mirror.text);

  // Reopening the menu reads the folder again, so the download now appears as a local puzzle.
  game.goToLevelMenu();
  PuzzleMenu& again = dynamic_cast<PuzzleMenu&>(*game.levelMenu);
  ASSERT_EQ(again.puzzles().size(), 1u);
  ASSERT_TRUE(again.puzzles().front().puzzle);
  EXPECT_EQ(again.puzzles().front().puzzle->id(), mirror.id);
}

TEST_F(SharedPuzzleViewTest, AFileOfThePlayersUnderTheSameNameIsNeverWrittenOver) {
  struct Case {
    const char* what;
    std::string there;        // what "<ID>.txt" holds before
    std::string writtenName;  // where the download goes, empty: nowhere
  } cases[] = {
      {"another puzzle", zigzag.text, mirror.id + "-2.txt"},
      {"a broken file", "zarbolt puzzle 1\ntitle: half\n", mirror.id + "-2.txt"},
      {"the same puzzle", mirror.text + "\n; my notes\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder, so leftovers from the previous case cannot affect the
    // count below.
    fs::remove_all("puzzles");
    fs::create_directories("puzzles");
    const fs::path mine = fs::path("puzzles") / (mirror.id + ".txt");
    std::ofstream(mine) << c.there;
    entered.clear();
    PuzzleMenu& menu = openShared();
    menu.enterShared(0);
    pump();
    EXPECT_EQ(entered, std::vector<std::string>{mirror.id});
    EXPECT_EQ(readAll(mine), c.there);
    if (!c.writtenName.empty()) {
      EXPECT_EQ(readAll(fs::path("puzzles") / c.writtenName), mirror.text);
    }
    size_t files = 0;
    for (const auto& f : fs::directory_iterator("puzzles")) files += f.path().extension() == ".txt";
    // One file means the download reused the player's file. Two means it was written beside it.
    EXPECT_EQ(files, c.writtenName.empty() ? 1u : 2u);
  }
}

TEST_F(SharedPuzzleViewTest, ADownloadThatCannotBePlayedSaysWhyAndTheViewStays) {
  struct Case {
    const char* what;
    std::string text;  // what the platform holds for Mirror; empty: nothing
    bool failing;
    std::string problemStart;
  } cases[] = {
      {"withdrawn", "", false, translate("sharedGone")},
      {"no answer", mirror.text, true, translate("sharedFetchFailed")},
      {"another puzzle's text", zigzag.text, false, "That shared puzzle cannot be played: the text is another puzzle"},
      {"not a puzzle", "hello", false, "That shared puzzle cannot be played: line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.levelMenu.reset();
    platform->failing = false;
    // The entry is always erased first. An empty case text leaves none, so the fetch answers not
    // found.
    platform->texts.erase(mirror.id);
    if (!c.text.empty()) platform->texts[mirror.id] = c.text;
    PuzzleMenu& menu = openShared();
    // Failing is set only after the list has loaded, so only the fetch fails.
    platform->failing = c.failing;
    ASSERT_TRUE(menu.enterShared(0));
    pump();
    EXPECT_EQ(game.levelMenu.get(), &menu);
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(menu.downloadProblem().substr(0, c.problemStart.size()), c.problemStart);
    // A download that cannot be played is never saved.
    EXPECT_FALSE(fs::exists("puzzles/" + mirror.id + ".txt"));
  }
}
}  // namespace
