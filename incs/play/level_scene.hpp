#pragma once
// One level being played: its definition, the board with the player's
// program, the fixed actors (cursor, tower, stack, eater), the can flights of
// the running step, the queue of steps a run executes, and the music.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "frame/music_track.hpp"
#include "frame/scene_interfaces.hpp"
#include "language/level_definition.hpp"
#include "menus/score_board.hpp"
#include "menus/victory_links.hpp"
#include "play/board.hpp"
#include "play/played_level.hpp"

class Game;
class MonsterCursor;
class MonsterTower;
class MonsterStack;
class MonsterFinal;
class MonsterPortal;
class ItemCan;
class LevelControls;
class ButtonEdit;
class RunRewind;
class RunTimeline;
class BreakpointMarks;
struct RunMoment;

class LevelScene : public LevelSceneBase, public VictoryLevelLinks, public ScoreBoardLinks {
 public:
  LevelScene(Game& game, int levelIndex);
  LevelScene(Game& game, std::unique_ptr<PlayedLevel> played);
  ~LevelScene() override;

  // The frame's view of the scene.
  int level() const override { return levelIndex; }
  const PlayedLevel* playedLevel() const override { return played_.get(); }
  // What is played: a level of the game or a puzzle.
  PlayedLevel& played() { return *played_; }
  const PlayedLevel& played() const { return *played_; }
  void advance() override;
  void cursorCheck() override;
  void boardUpdate(int64_t stepMicroseconds) override;
  void boardDraw() override;
  void cansStep(int64_t stepMicroseconds) override;
  bool isProgramRunning() const override { return running; }
  void dispatchAction(int action) override;
  void hover(sf::Vector2f point) override;
  void press(sf::Vector2f point) override;
  void secondaryPress(sf::Vector2f point) override;
  void drop(sf::Vector2f point) override;
  void release() override;
  void wheel(sf::Vector2f point) override;
  void step(int64_t stepMicroseconds) override;
  void drawOverlays() override;
  OptionsWindow* optionsWindow() override;
  int hoverHintAction(sf::Vector2f point) override;
  bool keepsTrashHighlight() const override;

  // Editing with the pointer (no program running). Every change of the
  // program goes through these and ends in the board's commit.
  void carryNew(MonsterKind kind);
  void changeCarriedAttribute(int code);
  void changeAttributeAtPointer(int code);
  void deleteAtPointer();
  void takeKind(MonsterKind kind);
  void putBackCarried();
  // A monster that left the board returns to the palette (limited kinds only).
  void giveBackToPalette(char symbol);
  void releasePick() override;

  // Undo and redo of the current slot's edits (level_undo.cpp), and the
  // program as text on the system clipboard (level_clipboard.cpp). Nothing
  // while a program runs.
  void undoEdit();
  void redoEdit();
  bool canUndo() const;
  bool canRedo() const;
  void copyProgram();
  void pasteProgram();
  // A checked paste of text; false (with the eater's refusal) when refused.
  bool pasteText(const std::string& text);
  void victoryClosed() override;
  void musicVolumeChanged(float volume) override;

  // Run control.
  void launch();
  void stepOnce();
  void resumeRun();
  void requestStep();
  void stop();
  void halt();
  // A run taken back and forth (level_rewind.cpp): one cell back, n cells
  // either way while it waits, and every actor shown at a moment.
  void stepBack();
  bool moveRunBy(int cells);
  void showRunMoment(const RunMoment& moment);
  // Breakpoints: a running cursor that has just entered a marked cell waits
  // there (true) instead of running it; a mark set or removed at a point of
  // the board (false elsewhere).
  bool pausesHere();
  bool toggleBreakpointAt(sf::Vector2f point);
  void switchMusic(bool victory) override;
  // The robustness check of the committed program, then the victory or the
  // failing inputs; appended by the eater after the last expected can.
  void checkRobustness();
  void showError(const std::string& key);

  // What the board and the cursor report to the score panel.
  void setMonstersCount(int n);
  void setMoves(int n);
  void setTiles(int n);

  // The victory screen's and the score panel's view of the level
  // (level_scene_links.cpp).
  ScoreBoard* scorePanel() override { return scorePanel_.get(); }
  bool hasSpareInOut() const override;
  int countEmptyOutputs() const override { return emptyOutputs; }
  bool allOnOneRowWithJump() const override;
  bool containsChar(char c) const override;
  std::unique_ptr<Asset> makeCan(int32_t value, bool large) override;
  void setCanValue(Asset& can, int32_t value) override;
  bool towerContains(sf::Vector2f point) const override;
  void loadPackedMap(const std::vector<int32_t>& packed) override;
  void languageChanged() override;
  // Fresh inputs and their expected cans after a victory, for the next stop.
  void handOverFreshInstance();
  void showSlot(uint32_t slot);
  void paletteRecount();
  void showFloorHeight(int height);
  void showCursorOnFloor(int height);
  bool optionsOpen() const;

  Board& board() { return *board_; }
  // The buttons, palette, floor selector, trash, help and options window.
  LevelControls& controls() { return *controls_; }
  MonsterCursor& cursor() { return *cursor_; }
  MonsterTower& tower() { return *tower_; }
  MonsterStack& stack() { return *stack_; }
  MonsterFinal& final() { return *final_; }
  RunRewind& rewind() { return *rewind_; }
  BreakpointMarks& breakpoints() { return *breakpoints_; }
  RunTimeline& timeline() { return *timeline_; }
  std::deque<std::function<void()>>& actionQueue() { return actionQueue_; }
  std::vector<std::unique_ptr<MonsterPortal>>& canFlights() { return canFlights_; }
  // A flight from source to destination; started at once or appended.
  MonsterPortal& makeFlight(Monster& source, Monster& destination, int variant);
  MonsterPortal& startFlight(Monster& source, Monster& destination, int variant, bool runNow);
  void clearFlights();
  // A landing flight hands its can to the destination, which owns it then.
  void land(Monster& destination, ItemCan* can);
  void deleteCan(ItemCan* can);
  // The score panel's steps after a matching can: hide the big can, then
  // show the next expected value.
  void scorePanelStep(bool hideBigCan);
  // The speed button's level: 0 normal, 1 fast, 2 fastest.
  void setSpeedLevel(int level);
  Game& owner() { return game; }
  sf::Vector2f lastPointer{0.f, 0.f};

  Game& game;
 private:
  std::unique_ptr<PlayedLevel> played_;

 public:
  int levelIndex;  // -1 for a puzzle
  LevelDefinition definition;
  bool isDark = false;
  bool running = false, stepping = false, halted = false;
  int emptyOutputs = 0;
  bool specialNbGranted = false;
  int monstersCount = 0, tilesCount = 0, movesCount = 0;

 private:
  std::unique_ptr<LevelControls> controls_;
  std::unique_ptr<MonsterCursor> cursor_;
  std::unique_ptr<ScoreBoard> scorePanel_;
  std::unique_ptr<Board> board_;
  std::unique_ptr<ButtonEdit> undoButton_, redoButton_;
  std::unique_ptr<MonsterTower> tower_;
  std::vector<std::unique_ptr<MonsterPortal>> canFlights_;
  std::unique_ptr<MonsterStack> stack_;
  std::unique_ptr<MonsterFinal> final_;
  std::unique_ptr<RunRewind> rewind_;
  std::unique_ptr<BreakpointMarks> breakpoints_;
  std::unique_ptr<RunTimeline> timeline_;
  std::deque<std::function<void()>> actionQueue_;
  MusicTrack music, victoryMusic;  // silent without a sound device
};
