/*
 * Builds and runs one played level: the factories and constructors turn a level index or a puzzle
 * into a PlayedLevel, and the constructor builds the scene's parts, leaves them at rest through
 * stop() and starts the floor's music. A run goes through launch(), then advance() each time it is
 * called, taking queued actions first and moving the cursor when none are left, and ends in
 * stop(), halt() or checkRobustness(). running, stepping, halted and instantMode are shared by
 * these methods and decide what launch() does on a second press. Can flights are owned by the
 * scene in canFlights_ and end in land().
 */
#include "play/level_scene.hpp"

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/program_state.hpp"
#include "frame/scene_factories.hpp"
#include "frame/text_window.hpp"
#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "localization/translation_table.hpp"
#include "menus/input_bindings.hpp"
#include "menus/leaderboard_link.hpp"
#include "menus/score_board.hpp"
#include "persistence/game_folders.hpp"
#include "persistence/slot_map_source.hpp"
#include "play/achievements.hpp"
#include "play/level_controls.hpp"
#include "play/edit_buttons.hpp"
#include "play/monster_cursor.hpp"
#include "play/monster_final.hpp"
#include "play/monster_portal.hpp"
#include "play/monster_stack.hpp"
#include "play/monster_tower.hpp"
#include "play/breakpoint_marks.hpp"
#include "play/run_rewind.hpp"
#include "play/run_timeline.hpp"

std::unique_ptr<LevelSceneBase> createLevelScene(Game& game, int level) {
  return std::make_unique<LevelScene>(game, level);
}

std::unique_ptr<LevelSceneBase> createPuzzleScene(Game& game, std::shared_ptr<const Puzzle> puzzle) {
  return std::make_unique<LevelScene>(game, playPuzzle(std::move(puzzle)));
}

namespace {
std::string musicPath(int floor, const std::string& tail) {
  return dataPath("assets/musics/floor" + std::to_string(floor) + tail);
}
}  // namespace

LevelScene::LevelScene(Game& g, int index) : LevelScene(g, playLevel(index)) {}

// The order of creation matters: breakpoints_ is built from the board, controls_ finishes in
// createAfterBoard() only once board_ exists, and stop() touches the cursor, board, score panel,
// tower, stack, final and controls, so it comes after all of them.
LevelScene::LevelScene(Game& g, std::unique_ptr<PlayedLevel> played)
    : game(g), played_(std::move(played)), levelIndex(played_->levelIndex()), isDark(played_->source().dark()) {
  played_->buildInstance(definition);
  // The score panel's replays read the boards of what is played.
  selectLeaderboardsOf(game, *played_);
  rewind_ = std::make_unique<RunRewind>(*this);
  controls_ = std::make_unique<LevelControls>(*this);
  cursor_ = std::make_unique<MonsterCursor>(*this);
  scorePanel_ = std::make_unique<ScoreBoard>(game, *played_, definition, *this);
  board_ = std::make_unique<Board>(game, *this, *played_, definition);
  breakpoints_ = std::make_unique<BreakpointMarks>(*board_);
  timeline_ = std::make_unique<RunTimeline>(*this);
  controls_->createAfterBoard();
  undoButton_ = std::make_unique<ButtonEdit>(*this, input_action::Undo, sf::Vector2f{kUndoButtonX, kEditButtonsY});
  redoButton_ = std::make_unique<ButtonEdit>(*this, input_action::Redo, sf::Vector2f{kRedoButtonX, kEditButtonsY});
  tower_ = std::make_unique<MonsterTower>(game, definition.inputs);
  stack_ = std::make_unique<MonsterStack>(game);
  final_ = std::make_unique<MonsterFinal>(*this, definition.expected);
  stop();
  // The help opens by itself until it has been read to its end once.
  if (!board_->entry().hasbeenopenedonce()) controls_->helpButton->toggleHelp();

  // A stage recording a run opens no music. A missing track stays silent;
  // the level still opens.
  if (!game.playsMusic) return;
  float volume = static_cast<float>(game.saveData().options().audio().musicvolume());
  // isDark picks the track, for example floor 3 dark opens floor3-dark.ogg; when the file fails to
  // open the main music stays silent.
  if (music.openFromFile(musicPath(played_->musicFloor(), isDark ? "-dark.ogg" : "-light.ogg"))) {
    music.setLoop(true);
    music.setVolume(volume);
    music.play();
  }
  if (victoryMusic.openFromFile(musicPath(played_->musicFloor(), "-victory.ogg"))) {
    victoryMusic.setLoop(true);
    // The victory track plays from the start at volume zero, so switchMusic() only swaps volumes
    // and never starts it.
    victoryMusic.setVolume(0.f);
    victoryMusic.play();
  }
}

// The speed goes back to level 0 while controls_ still exists, as setSpeedLevel() does nothing
// without it; the timeline, breakpoints, controls and flights go before the board, the breakpoints
// having been built from it.
LevelScene::~LevelScene() {
  setSpeedLevel(0);
  timeline_.reset();
  breakpoints_.reset();
  controls_.reset();
  actionQueue_.clear();
  canFlights_.clear();
  board_.reset();
  cursor_.reset();
  scorePanel_.reset();
  tower_.reset();
  stack_.reset();
  final_.reset();
  music.stop();
  victoryMusic.stop();
}

// ---- frame hooks ----

void LevelScene::cursorCheck() { cursor_->moveStep(); }
void LevelScene::boardUpdate(int64_t step) { board_->update(step); }
void LevelScene::boardDraw() { board_->draw(); }

void LevelScene::cansStep(int64_t step) {
  // A landing may stop the run, which empties the flights: walk by index.
  for (size_t i = 0; i < canFlights_.size(); ++i) canFlights_[i]->update(step);
}

void LevelScene::victoryClosed() {
  switchMusic(false);
  handOverFreshInstance();
}

void LevelScene::musicVolumeChanged(float volume) {
  // While the victory track is audible and the main one muted, a new volume leaves both as they
  // are; otherwise the main track takes it.
  if (music.getVolume() > 0.f || victoryMusic.getVolume() == 0.f) music.setVolume(volume);
}

void LevelScene::switchMusic(bool victory) {
  float volume = static_cast<float>(game.saveData().options().audio().musicvolume());
  // With a saved volume of 80, victory gives main 0 and victory 80, and the reverse gives main 80
  // and victory 0.
  music.setVolume(victory ? 0.f : volume);
  victoryMusic.setVolume(victory ? volume : 0.f);
}

void LevelScene::showCursorOnFloor(int height) {
  // This also guards the time after the destructor has reset cursor_; only a cursor on the shown
  // height stays visible.
  if (!cursor_) return;
  if (cursor_->height == height)
    cursor_->show();
  else
    cursor_->hide();
}

// ---- run control ----

void LevelScene::advance() {
  // With no queued action, a stepping run moves the cursor one step and a free run lets it go on;
  // instant mode ends here.
  if (actionQueue_.empty()) {
    instantMode = false;
    if (stepping)
      cursor_->stepCursor();
    else
      cursor_->resumeCursor();
    return;
  }
  // The step may stop the run, which empties the queue under it.
  std::function<void()> step = actionQueue_.front();
  step();
  if (!actionQueue_.empty()) actionQueue_.pop_front();
}

void LevelScene::launch() {
  // A second press while running stops a halted or freely running program, resumes a paused one,
  // and does nothing while stepping in instant mode.
  if (running) {
    if (halted || !stepping)
      stop();
    else if (!instantMode)
      resumeRun();
    return;
  }
  // A carried monster goes back where it came from before the floor changes
  // under it; the palette keeps its count.
  putBackCarried();
  running = true;
  rewind_->begin();
  // The edit history is frozen for the whole run; stop() unfreezes it.
  board_->history.setFrozen(true);
  final_->clearRemark();
  if (isDark) board_->setFloor(board_->entry().startfloor());
  controls_->disableForRun();
  controls_->launchButton->showRunState();
}

void LevelScene::stepOnce() {
  // A step from rest first launches, so the first step both starts the run and moves the cursor.
  if (!running) launch();
  cursor_->performStep();
}

void LevelScene::resumeRun() {
  if (!running) return;
  stepping = false;
  cursor_->act();
  // If act() queued nothing, the cursor resumes by itself.
  if (actionQueue_.empty()) cursor_->resumeCursor();
}

void LevelScene::requestStep() {
  if (!running) return;
  stepping = true;
  cursor_->stepCursor();
}

void LevelScene::stop() {
  actionQueue_.clear();
  // The same layers 2 and 4 to 7 are cleared as when a moment of the run is shown; layerEpoch is
  // raised with them.
  for (int layer : {2, 4, 5, 6, 7}) game.layers[static_cast<size_t>(layer)].clear();
  ++game.layerEpoch;
  if (isDark) board_->setFloor(board_->entry().startfloor());
  cursor_->reset();
  board_->rebuildMonsters();
  scorePanel_->rebuildExpected();
  canFlights_.clear();
  tower_->reset();
  stack_->reset();
  final_->reset();
  running = stepping = halted = false;
  rewind_->forget();
  board_->history.setFrozen(false);
  emptyOutputs = 0;
  instantMode = false;
  controls_->enableAfterRun();
}

void LevelScene::halt() {
  // Setting stepping with halted makes the next launch() press stop the run instead of resuming
  // it.
  stepping = true;
  halted = true;
  cursor_->stuck = true;
  instantMode = false;
}

void LevelScene::showError(const std::string& key) {
  if (final_->setErrorText(translate(key))) final_->becomeUnhappy();
}

void LevelScene::checkRobustness() {
  const SaveFile::Level& entry = board_->entry();
  const auto& map = entry.slot(static_cast<int>(board_->slotIndex)).map();
  SlotMapSource source(map);
  // The slot's saved map is checked against the level's source; on failure the failing inputs and
  // expected cans are marked only if the error text was accepted, while the achievement is
  // unlocked in either case.
  CheckResult result = game.verifier.checkRobustness(source, played_->source());
  if (result.failed) {
    if (final_->setErrorText(cheatErrorText(translate("errorCheat"), result.failingInputs, translate("errorCheat-2")))) {
      tower_->setFailedInputs(result.failingInputs);
      scorePanel_->setFailedExpected(result.failingExpected);
      final_->becomeUnhappy();
    }
    unlockAchievement(game, "cheater");
    return;
  }
  game.openVictory();
  switchMusic(true);
  halt();
}

void LevelScene::scorePanelStep(bool hideBigCan) {
  if (hideBigCan)
    scorePanel_->hideBigCan();
  else
    scorePanel_->showNextExpected();
}

void LevelScene::setSpeedLevel(int level) {
  if (controls_ && controls_->speedButton) controls_->speedButton->setSpeedLevel(level);
}

// ---- flights ----

MonsterPortal& LevelScene::makeFlight(Monster& source, Monster& destination, int variant) {
  // The returned reference stays valid until stop(), showRunMoment() or clearFlights() empties
  // canFlights_.
  canFlights_.push_back(std::make_unique<MonsterPortal>(*this, source, destination, variant));
  return *canFlights_.back();
}

MonsterPortal& LevelScene::startFlight(Monster& source, Monster& destination, int variant, bool runNow) {
  MonsterPortal& flight = makeFlight(source, destination, variant);
  flight.start(runNow);
  return flight;
}

void LevelScene::clearFlights() { canFlights_.clear(); }

void LevelScene::land(Monster& destination, ItemCan* can) {
  // The stack takes the can into its own pile; any other monster drops the can it still carries
  // and holds the new one.
  if (&destination == stack_.get()) {
    stack_->giveCan(can);
    return;
  }
  // A monster holds one can at a time; one it still holds is replaced.
  delete destination.carriedItem;
  destination.giveItem(can);
}

void LevelScene::deleteCan(ItemCan* can) { delete can; }
