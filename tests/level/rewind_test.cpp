// A run taken back in the level: stepping back and moving the run shows what
// an uninterrupted run shows at that moment, and goes on from there as it
// would; breakpoints pause a running program on their cell at every speed.
#include <gtest/gtest.h>

#include "language/level_index.hpp"
#include "language/run_history.hpp"
#include "level_test_support.hpp"
#include "localization/translation_table.hpp"
#include "menus/input_bindings.hpp"
#include "menus/score_board.hpp"
#include "play/board_geometry.hpp"
#include "play/breakpoint_marks.hpp"
#include "play/level_controls.hpp"
#include "play/monster_cursor.hpp"
#include "play/monster_final.hpp"
#include "play/monster_stack.hpp"
#include "play/monster_tower.hpp"
#include "play/run_rewind.hpp"
#include "play/run_timeline.hpp"
#include "play/step_back_button.hpp"

namespace {
constexpr int64_t kStep = 16667;

// What a player can see of a run, and what it goes on from.
struct ShownRun {
  sf::Vector2i cell, direction;
  int height = 0, moves = 0, tiles = 0, taken = 0, accepted = 0, emptyOutputs = 0, shownExpected = 0;
  std::vector<int32_t> stack;
  FloorGrids<char> work{}, visited{};
  bool operator==(const ShownRun& o) const {
    return cell == o.cell && direction == o.direction && height == o.height && moves == o.moves &&
           tiles == o.tiles && taken == o.taken && accepted == o.accepted && emptyOutputs == o.emptyOutputs &&
           shownExpected == o.shownExpected && stack == o.stack && work == o.work && visited == o.visited;
  }
};

ShownRun stateOf(LevelScene& scene) {
  ShownRun s;
  MonsterCursor& c = scene.cursor();
  s.cell = c.currentCell;
  s.direction = c.direction;
  s.height = c.height;
  s.moves = scene.movesCount;
  s.tiles = scene.tilesCount;
  s.taken = scene.tower().nextInput;
  s.accepted = scene.final().nextExpected;
  s.emptyOutputs = scene.emptyOutputs;
  s.shownExpected = scene.scorePanel()->shownExpected;
  s.stack = scene.stack().values();
  s.work = scene.board().workGrid;
  s.visited = scene.board().visitedGrid;
  return s;
}

// The history's moment as the scene shows it.
void expectSceneShows(LevelScene& scene, const RunMoment& m) {
  GridPos p = cellPosition(m.cell);
  EXPECT_EQ(scene.cursor().currentCell, sf::Vector2i(p.column, p.row));
  EXPECT_EQ(scene.cursor().height, scene.isDark ? heightOfFloorIndex(p.floor) : 0);
  EXPECT_EQ(scene.movesCount, m.step);
  EXPECT_EQ(scene.tilesCount, m.tiles());
  EXPECT_EQ(scene.stack().values(), m.stack);
  EXPECT_EQ(scene.final().nextExpected, m.cansAccepted);
  for (int i = 0; i < kCells; ++i) {
    GridPos q = cellPosition(i);
    ASSERT_EQ(scene.board().workGrid[q.floor][q.row][q.column], characterOfOp(m.board[static_cast<size_t>(i)]))
        << "cell " << i << " at moment " << m.step;
  }
}

// One press of the step key, played to its end.
void stepOnce(Game& game, LevelScene& scene) {
  scene.stepOnce();
  for (int i = 0; i < 100000 && instantMode; ++i) game.update(kStep);
  ASSERT_FALSE(instantMode);
}

class Rewind : public testing::Test {
 protected:
  LevelScene& enterWith(int level, const std::vector<std::string>& rows) {
    storeProgram(f.game, level, rows);
    return f.enter(level);
  }
  LevelFixture f;
};
}  // namespace

class RewindReferenceRuns : public testing::TestWithParam<int> {};

// Forward one step at a time to the cell before the last, noting what each
// step shows; then n + k forward and k back, for many n and k, show the
// n-th, and a step from there shows the (n + 1)-th.
TEST_P(RewindReferenceRuns, BackAndForwardShowTheUninterruptedRun) {
  const int level = GetParam();
  std::vector<std::string> rows = readSolutionRows(level);
  if (rows.empty()) GTEST_SKIP() << "no reference solution";
  LevelFixture f;
  std::srand(7);
  storeProgram(f.game, level, rows);
  LevelScene& scene = f.enter(level);
  scene.launch();
  RunHistory& history = *scene.rewind().history();
  history.seek(kMaxMoves);
  ASSERT_EQ(history.end(), RunEnd::Victory);
  const int last = history.endMoment() - 1;  // the step after it wins

  std::vector<ShownRun> shown{stateOf(scene)};
  for (int n = 1; n <= last; ++n) {
    stepOnce(f.game, scene);
    shown.push_back(stateOf(scene));
    ASSERT_EQ(scene.movesCount, n);
    if (n % 37 == 0 || n == last) {
      history.seek(n);
      expectSceneShows(scene, history.moment());
    }
  }
  std::vector<int> moments = {0, 1, 2, last / 3, last / 2, last - 3, last - 1};
  for (int n : moments) {
    for (int k : {1, 3, 10, 25}) {
      if (n < 0 || n + k > last) continue;
      ASSERT_TRUE(scene.rewind().moveTo(n + k));
      ASSERT_TRUE(shown[static_cast<size_t>(n + k)] == stateOf(scene)) << "moved to " << n + k;
      if (k == 10) {
        ASSERT_TRUE(scene.moveRunBy(-10));
      } else {
        for (int i = 0; i < k; ++i) scene.stepBack();
      }
      ASSERT_TRUE(shown[static_cast<size_t>(n)] == stateOf(scene)) << "n " << n << ", k " << k;
      EXPECT_TRUE(scene.stepping);
      stepOnce(f.game, scene);
      ASSERT_TRUE(shown[static_cast<size_t>(n + 1)] == stateOf(scene)) << "a step from " << n;
    }
  }
  // Resumed from a moment taken back, the run wins as it would have.
  scene.rewind().moveTo(last / 2);
  scene.setSpeedLevel(2);
  scene.launch();
  for (int i = 0; i < 400000 && !scene.halted; ++i) f.game.update(kStep);
  EXPECT_EQ(f.game.state, SCENE_VICTORY);
  EXPECT_EQ(scene.movesCount, history.endMoment());
  history.seek(history.endMoment());
  EXPECT_EQ(scene.tilesCount, history.moment().tiles());
  // A won run is not taken back.
  EXPECT_FALSE(scene.rewind().stepBack());
}

INSTANTIATE_TEST_SUITE_P(ReferenceBoards, RewindReferenceRuns, testing::Range(0, kLevelCount));

TEST_F(Rewind, AnErrorIsTakenBackAndComesAgain) {
  LevelScene& scene = enterWith(0, {"0:+.   ", "       ", "       ", "       "});
  scene.setSpeedLevel(2);
  scene.launch();
  for (int i = 0; i < 100000 && !scene.halted; ++i) f.game.update(kStep);
  ASSERT_EQ(scene.final().errorText, translate("errorWrong"));
  ASSERT_EQ(scene.movesCount, 4);
  scene.stepBack();
  EXPECT_FALSE(scene.halted);
  EXPECT_TRUE(scene.final().errorText.empty());
  EXPECT_FALSE(scene.final().speech->isVisible());
  EXPECT_EQ(scene.movesCount, 3);
  EXPECT_EQ(scene.stack().values(), std::vector<int32_t>{0});
  // The timeline ends before the failing cell; the step shows the error again.
  EXPECT_EQ(scene.rewind().lastReachable(), 3);
  stepOnce(f.game, scene);
  for (int i = 0; i < 1000 && !scene.halted; ++i) f.game.update(kStep);
  EXPECT_EQ(scene.final().errorText, translate("errorWrong"));
}

TEST_F(Rewind, NothingToTakeBackBeforeALaunchOrAtTheStart) {
  LevelScene& scene = enterWith(0, {"&:+.   ", "       ", "       ", "       "});
  EXPECT_FALSE(scene.rewind().stepBack());
  EXPECT_FALSE(scene.running);
  stepOnce(f.game, scene);
  scene.stepBack();
  EXPECT_EQ(scene.movesCount, 0);
  EXPECT_EQ(scene.tower().nextInput, 0);
  EXPECT_TRUE(scene.stack().values().empty());
  scene.stepBack();  // at the start: stays
  EXPECT_EQ(scene.movesCount, 0);
  EXPECT_TRUE(scene.running);
}

// A Mag that writes on the board: taken back, the cell is as before the
// write, its monster too; forward again, written.
TEST_F(Rewind, AMagsWriteIsTakenBack) {
  // Writes a 5 at (4, 1) of the board: value, row, column on the stack.
  LevelScene& scene = enterWith(0, {"511p   ", "       ", "       ", "       "});
  for (int i = 0; i < 4; ++i) stepOnce(f.game, scene);
  ASSERT_EQ(scene.board().workGrid[0][1][1], '5');
  ASSERT_NE(scene.board().monsterOn(1, 1, 0), nullptr);
  scene.stepBack();
  EXPECT_EQ(scene.board().workGrid[0][1][1], ' ');
  EXPECT_EQ(scene.board().monsterOn(1, 1, 0), nullptr);
  EXPECT_EQ(scene.stack().values(), (std::vector<int32_t>{5, 1, 1}));
  stepOnce(f.game, scene);
  EXPECT_EQ(scene.board().workGrid[0][1][1], '5');
}

struct BreakpointCase {
  int level;
  int speedLevel;  // 0 x1, 1 x4, 2 x20
};

class Breakpoints : public testing::TestWithParam<BreakpointCase> {};

// A cell the run enters late, marked: the run pauses when the cursor enters
// it, before running it, at every speed; resumed, it pauses there again the
// next time the cursor comes.
TEST_P(Breakpoints, ARunningProgramPausesOnTheMarkedCell) {
  const BreakpointCase c = GetParam();
  std::vector<std::string> rows = readSolutionRows(c.level);
  if (rows.empty()) GTEST_SKIP() << "no reference solution";
  LevelFixture f;
  std::srand(7);
  storeProgram(f.game, c.level, rows);
  LevelScene& scene = f.enter(c.level);
  scene.launch();
  RunHistory& history = *scene.rewind().history();
  history.seek(kMaxMoves);
  const int end = history.endMoment();
  // The cell the cursor stands on two thirds into the run, and when it comes there.
  history.seek(end * 2 / 3);
  const int cell = history.moment().cell;
  std::vector<int> entries;
  for (int m = 0; m < end; ++m) {
    history.seek(m);
    if (history.moment().cell == cell) entries.push_back(m);
  }
  scene.stop();
  scene.breakpoints().toggle(cell);
  ASSERT_TRUE(scene.breakpoints().has(cell));
  scene.setSpeedLevel(c.speedLevel);
  scene.launch();
  GridPos at = cellPosition(cell);
  for (size_t i = 0; i < entries.size() && i < 3; ++i) {
    for (int k = 0; k < 400000 && !scene.stepping; ++k) f.game.update(kStep);
    ASSERT_TRUE(scene.stepping) << "entry " << i;
    EXPECT_FALSE(scene.halted);
    EXPECT_EQ(scene.movesCount, entries[i]);
    EXPECT_EQ(scene.cursor().currentCell, sf::Vector2i(at.column, at.row));
    EXPECT_EQ(scene.cursor().height, scene.isDark ? heightOfFloorIndex(at.floor) : 0);
    // The floor shown is the cursor's.
    EXPECT_EQ(scene.board().currentFloorIndex(), scene.isDark ? at.floor : 0);
    scene.launch();  // resumes, at the speed it ran
    EXPECT_FALSE(scene.stepping);
    for (int k = 0; k < 3; ++k) f.game.update(kStep);
    EXPECT_EQ(scene.controls().speedButton->speedLevel, c.speedLevel);
  }
  // The marks change no score: the run still wins with the reference scores.
  for (int k = 0; k < 400000 && !scene.halted; ++k) {
    f.game.update(kStep);
    if (scene.stepping && !scene.halted) scene.launch();
  }
  EXPECT_EQ(f.game.state, SCENE_VICTORY);
  EXPECT_EQ(scene.movesCount, end);
}

// A light level and a dark one, each at x1, x4 and x20.
INSTANTIATE_TEST_SUITE_P(Speeds, Breakpoints,
                         testing::Values(BreakpointCase{2, 0}, BreakpointCase{2, 1}, BreakpointCase{2, 2},
                                         BreakpointCase{3, 0}, BreakpointCase{3, 1}, BreakpointCase{3, 2}));

TEST_F(Rewind, MarksAreTheSlotsAndTheActionSetsThemAtThePointer) {
  LevelScene& scene = enterWith(0, {"&.     ", "       ", "       ", "       "});
  // The pointer on the tile of (2, 1): the action marks it, and again removes it.
  sf::Vector2f onTile = gridToScreen(2, 1) + sf::Vector2f(0.f, kTileHalfHeight);
  ASSERT_TRUE(scene.toggleBreakpointAt(onTile));
  const int cell = cellNumber({2, 1, 0});
  EXPECT_TRUE(scene.breakpoints().has(cell));
  const auto& slot0 = f.game.saveData().level(0).slot(0);
  EXPECT_EQ(std::vector<int32_t>(slot0.breakpoints().begin(), slot0.breakpoints().end()), std::vector<int32_t>{cell});
  // Another slot has its own marks, and the first keeps its own.
  scene.board().selectSlot(1);
  EXPECT_FALSE(scene.breakpoints().has(cell));
  scene.board().selectSlot(0);
  EXPECT_TRUE(scene.breakpoints().has(cell));
  // They are no monsters.
  EXPECT_EQ(scene.monstersCount, 2);
  ASSERT_TRUE(scene.toggleBreakpointAt(onTile));
  EXPECT_FALSE(scene.breakpoints().has(cell));
  // Off the board nothing is marked.
  EXPECT_FALSE(scene.toggleBreakpointAt({1800.f, 1000.f}));
}

// The timeline shows while a run waits; a click and a drag on it move the run
// to the moment under the pointer, up to the furthest reached; the arrows'
// actions move it ten cells.
TEST_F(Rewind, TheTimelineAndTheArrowsMoveAPausedRun) {
  LevelScene& scene = enterWith(2, readSolutionRows(2));
  EXPECT_FALSE(scene.timeline().isVisible());
  for (int i = 0; i < 12; ++i) stepOnce(f.game, scene);
  f.game.update(kStep);
  RunTimeline& bar = scene.timeline();
  ASSERT_TRUE(bar.isVisible());
  EXPECT_EQ(bar.lastMoment, 12);
  EXPECT_EQ(bar.canMoments, (std::vector<int32_t>{5, 11}));  // after each Out
  const float y = kTimelineTop + kTimelineHeight / 2.f;
  scene.press({kTimelineLeft, y});
  EXPECT_EQ(scene.movesCount, 0);
  scene.hover({kTimelineLeft + kTimelineWidth / 2.f, y});
  EXPECT_EQ(scene.movesCount, 6);
  scene.release();
  scene.hover({kTimelineLeft + kTimelineWidth, y});  // no longer dragging
  EXPECT_EQ(scene.movesCount, 6);
  scene.press({kTimelineLeft + kTimelineWidth + 5.f, y});
  EXPECT_EQ(scene.movesCount, 12);
  scene.release();
  scene.dispatchAction(input_action::TenBack);
  EXPECT_EQ(scene.movesCount, 2);
  scene.dispatchAction(input_action::TenBack);
  EXPECT_EQ(scene.movesCount, 0);
  scene.dispatchAction(input_action::TenForward);
  EXPECT_EQ(scene.movesCount, 10);
  scene.dispatchAction(input_action::TenForward);  // not past the furthest reached
  EXPECT_EQ(scene.movesCount, 12);
  scene.dispatchAction(input_action::StepBack);
  EXPECT_EQ(scene.movesCount, 11);
  // Running, it hides.
  scene.launch();
  f.game.update(kStep);
  EXPECT_FALSE(scene.timeline().isVisible());
}

TEST_F(Rewind, TheStepBackButtonShowsWhileAProgramRunsAndTakesACellBack) {
  LevelScene& scene = enterWith(0, {"&:+.   ", "       ", "       ", "       "});
  ButtonStepBack& button = *scene.controls().stepBackButton;
  scene.step(kStep);
  EXPECT_TRUE(button.isHidden());  // the palette's end is free for editing
  stepOnce(f.game, scene);
  stepOnce(f.game, scene);
  scene.step(kStep);
  ASSERT_TRUE(button.isVisible());
  ASSERT_TRUE(button.enabled);
  scene.press(sf::Vector2f(static_cast<float>(button.hitRect.left + button.hitRect.width / 2),
                           static_cast<float>(button.hitRect.top + button.hitRect.height / 2)));
  EXPECT_EQ(scene.movesCount, 1);
  scene.stepBack();
  scene.step(kStep);
  EXPECT_FALSE(button.enabled);  // at the start there is nothing to take back
  scene.stop();
  scene.step(kStep);
  EXPECT_TRUE(button.isHidden());
}
