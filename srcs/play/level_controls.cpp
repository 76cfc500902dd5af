/*
 * Owns the level scene's widgets and links them to the scene in both directions. The reset and
 * slot buttons are made in the constructor and the rest in createAfterBoard, which needs the
 * board, since the floor selector starts at the board entry's start floor. The controls disable
 * and re-enable the editing widgets around a run, advance the palette, trash, help and options
 * windows each step, and map the pointer to a tooltip and input action. Widgets call back through
 * the short forwarding methods into the scene, board and cursor, while the LevelScene methods at
 * the end reach the widgets, checking first that they exist.
 */
#include "play/level_controls.hpp"

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/text_window.hpp"
#include "language/level_catalogue.hpp"
#include "localization/translation_table.hpp"
#include "menus/button_trash.hpp"
#include "menus/floor_selector.hpp"
#include "menus/input_bindings.hpp"
#include "menus/options_window.hpp"
#include "menus/score_board.hpp"
#include "play/edit_buttons.hpp"
#include "play/level_scene.hpp"
#include "play/monster_cursor.hpp"
#include "play/run_timeline.hpp"
#include "play/step_back_button.hpp"

namespace {
// Which side of the pointer setTooltip places the hint.
constexpr int kHintRight = 0, kHintLeft = 1;
}

LevelControls::LevelControls(LevelScene& s) : scene(s) {
  resetButton = std::make_unique<ButtonReset>(scene.game, *this);
  // The lambda looks up the level's save entry on every call, so the button always reaches the
  // save the game holds at that moment.
  slotButton = std::make_unique<ButtonSlot>(
      scene.game, [this]() -> SaveFile::Level& { return scene.played().progress(scene.game.saveData()); }, *this);
}

LevelControls::~LevelControls() = default;

void LevelControls::createAfterBoard() {
  Game& game = scene.game;
  Board& board = scene.board();
  // Only dark levels get a floor selector; every later use checks it for null.
  if (scene.isDark) floorSelector = std::make_unique<FloorSelector>(game, board.entry().startfloor(), *this);
  palette = std::make_unique<SelectGrid>(game, scene.isDark, scene.definition.unlimitedKinds,
                                         scene.definition.rows, *this);
  trashButton = std::make_unique<ButtonTrash>(game);
  launchButton = std::make_unique<ButtonLaunch>(game, *this);
  // The step button takes the launch button, so launchButton must be built first.
  stepButton = std::make_unique<ButtonStep>(game, *launchButton, *this);
  stepBackButton = std::make_unique<ButtonStepBack>(scene, kStepBackButtonPosition);
  speedButton = std::make_unique<ButtonSpeed>(game);
  helpButton = std::make_unique<ButtonHelp>(game, scene.definition.help, *this);
  optionsWindow = std::make_unique<OptionsWindow>(game);
  menuButton = std::make_unique<ButtonMenu>(game, *optionsWindow);
}

// The launch, step, step-back and speed buttons are left alone, so they stay usable while a run
// goes on.
void LevelControls::disableForRun() {
  resetButton->disable();
  slotButton->disable();
  if (scene.scorePanel()) scene.scorePanel()->disableReplays();
  if (floorSelector) floorSelector->disable();
  palette->disableAll();
  trashButton->disable();
  helpButton->disable();
  menuButton->disable();
}

void LevelControls::enableAfterRun() {
  resetButton->enable();
  slotButton->enable();
  if (scene.scorePanel()) scene.scorePanel()->enableReplays();
  if (floorSelector) floorSelector->enable();
  palette->enableAll();
  trashButton->enable();
  helpButton->enable();
  menuButton->enable();
  // Only on the way back is the launch button told to show the run state.
  launchButton->showRunState();
}

void LevelControls::step(int64_t stepMicroseconds) {
  palette->layoutIcons();
  trashButton->refreshShortcutIcon();
  helpButton->helpWindow->update(stepMicroseconds);
  optionsWindow->step();
}

void LevelControls::languageChanged() {
  palette->refreshTitles();
  // Help pages are reloaded from the level source so they follow the new language.
  helpButton->helpWindow->setPages(scene.played().source().help());
}

bool LevelControls::helpOpen() const { return helpButton && helpButton->helpWindow->isOpen(); }
bool LevelControls::optionsOpen() const { return optionsWindow && optionsWindow->isOpen(); }

// The first button in the list whose hit test passes sets the tooltip and gives its action, -1
// when it has no bound key; the floor arrows come last, only outside a run, and set no tooltip.
int LevelControls::hoverHintAction(sf::Vector2f point) {
  MonsterMouse* pointer = scene.game.pointer.get();
  // With a factor of 4 the hint reads the translated text followed by " (x4)".
  std::string speedHint = translate("speedHover") + " (x" + std::to_string(speedButton->factor()) + ")";
  struct Hint {
    Button* button;
    std::string text;
    int side;
    int action;
  };
  const Hint hints[] = {
      {slotButton.get(), translate("saveSlotHover"), kHintLeft, -1},
      {trashButton.get(), translate("trashHover"), kHintRight, -1},
      {resetButton.get(), translate("resetLevelHover"), kHintRight, -1},
      {launchButton.get(), translate(scene.running ? "stopHover" : "launchHover"), kHintLeft, input_action::Start},
      {stepButton.get(), translate("stepHover"), kHintLeft, input_action::Step},
      {stepBackButton.get(), translate("stepBackHover"), kHintLeft, input_action::StepBack},
      {speedButton.get(), speedHint, kHintLeft, input_action::Speed},
      {helpButton.get(), translate("helpHover"), kHintLeft, input_action::Help},
      {menuButton.get(), translate("menuHover"), kHintLeft, -1},
  };
  for (const Hint& h : hints) {
    if (!h.button->hitTest(point)) continue;
    if (pointer) pointer->setTooltip(h.text, h.side);
    return h.action;
  }
  if (scene.running || !floorSelector) return -1;
  if (floorSelector->upArrow->hitTest(point)) return input_action::Up;
  if (floorSelector->downArrow->hitTest(point)) return input_action::Down;
  return -1;
}

// ---- what the widgets ask of the level ----

void LevelControls::resetToLevel() { scene.board().resetToLevel(); }
void LevelControls::selectSlot(uint32_t slot) { scene.board().selectSlot(slot); }
void LevelControls::launch() { scene.launch(); }
bool LevelControls::isRunning() const { return scene.running; }
void LevelControls::performStep() { scene.cursor().performStep(); }
void LevelControls::putBackCarried() { scene.putBackCarried(); }

void LevelControls::dropAtPointer() {
  if (MonsterMouse* pointer = scene.game.pointer.get()) pointer->drop(pointer->pointerPosition());
}

void LevelControls::setFloor(int height) { scene.board().setFloor(height); }

int LevelControls::currentFloorIndex() const { return scene.board().currentFloorIndex(); }

// Rows come from the slot's saved map rather than the live board: every floor is filled, cell i
// lands in row p.row + kRows * p.floor, a map type with no character becomes a space, and a
// missing slot gives all blank rows.
std::vector<std::string> LevelControls::slotRows() const {
  Board& board = scene.board();
  const SaveFile::Level& entry = board.entry();
  std::vector<std::string> rows(static_cast<size_t>(kRows * kFloors), std::string(kColumns, ' '));
  if (board.slotIndex >= static_cast<uint32_t>(entry.slot_size())) return rows;
  const auto& map = entry.slot(static_cast<int>(board.slotIndex)).map();
  for (int i = 0; i < map.monster_size() && i < kCellsPerFloor * kFloors; ++i) {
    GridPos p = cellPosition(i);
    char c = characterOfMonsterType(map.monster(i));
    rows[static_cast<size_t>(p.row + kRows * p.floor)][static_cast<size_t>(p.column)] = c == 0 ? ' ' : c;
  }
  return rows;
}

// Clears every held attribute back to 0.
void LevelControls::resetHeldAttributes() { scene.board().heldAttributes.fill(0); }

bool LevelControls::monsterUnderPointer() const {
  MonsterMouse* pointer = scene.game.pointer.get();
  return pointer && scene.board().monsterAt(pointer->pointerPosition());
}

// ---- the scene's side ----

void LevelScene::showSlot(uint32_t slot) {
  // Scene-to-widget calls do nothing until the controls and the widget exist.
  if (controls_ && controls_->slotButton) controls_->slotButton->setSlot(static_cast<int>(slot));
}

void LevelScene::paletteRecount() {
  if (controls_ && controls_->palette) controls_->palette->recount();
}

void LevelScene::showFloorHeight(int height) {
  if (controls_ && controls_->floorSelector) controls_->floorSelector->showHeight(height);
}

bool LevelScene::optionsOpen() const { return controls_ && controls_->optionsOpen(); }

OptionsWindow* LevelScene::optionsWindow() { return controls_ ? controls_->optionsWindow.get() : nullptr; }

int LevelScene::hoverHintAction(sf::Vector2f point) { return controls_ ? controls_->hoverHintAction(point) : -1; }

bool LevelScene::keepsTrashHighlight() const {
  MonsterMouse* pointer = game.pointer.get();
  // The highlight stays only while a carried monster is over the trash.
  return controls_ && controls_->trashButton && pointer && pointer->carried &&
         controls_->trashButton->isOverTrash(*pointer->carried);
}

void LevelScene::step(int64_t stepMicroseconds) {
  if (controls_) controls_->step(stepMicroseconds);
  // Refreshed every frame so the step-back, timeline, undo and redo widgets follow the run and
  // edit history.
  if (controls_ && controls_->stepBackButton) controls_->stepBackButton->refresh();
  if (timeline_) timeline_->refresh();
  for (ButtonEdit* b : {undoButton_.get(), redoButton_.get()})
    if (b) b->refresh();
}

void LevelScene::drawOverlays() {
  MonsterMouse* pointer = game.pointer.get();
  // Palette hints are drawn only when idle: no run, nothing carried and help closed.
  if (!controls_ || running || (pointer && pointer->carried) || controls_->helpOpen()) return;
  controls_->palette->drawHints();
}
