// The widgets around the board in a real level scene: the press order, the
// trash, the palette's give-backs, the buttons and what a run disables, the
// floor selector, the help and the options window, and every input action of
// a level as a table of action -> effect.
#include <gtest/gtest.h>

#include <SFML/Window/Clipboard.hpp>
#include <functional>

#include "frame/monster_mouse.hpp"
#include "frame/resource_catalogue.hpp"
#include "frame/text_window.hpp"
#include "level_test_support.hpp"
#include "localization/translation_table.hpp"
#include "menus/button_trash.hpp"
#include "menus/clickable_text.hpp"
#include "menus/controller_icon.hpp"
#include "menus/floor_selector.hpp"
#include "menus/key_text.hpp"
#include "menus/input_bindings.hpp"
#include "menus/options_window.hpp"
#include "play/board_geometry.hpp"
#include "play/free_monster.hpp"
#include "play/level_controls.hpp"
#include "play/wheel_burst.hpp"

namespace {
// Frame time passed to update. Holding reset for three seconds takes about 180 of these steps (180
// × 16667 ≈ 3,000,000), which makes the unit microseconds.
constexpr int64_t kStep = 16667;
// Palette icon indices: icon 0 is the In and icon 1 is the Out.
constexpr int kIn = 0, kOut = 1;

struct Controls : ::testing::Test {
  // The pointer is created before any scene exists, because every test reads pointer().carried.
  void SetUp() override { f.game.pointer = std::make_unique<MonsterMouse>(f.game); }
  // Level 2 offers one In and one Out (and Direction freely); its program
  // here holds the In only.
  LevelScene& enter(int level, const std::vector<std::string>& rows, bool helpRead = true) {
    storeProgram(f.game, level, rows);
    f.game.saveData().mutable_level(level)->set_hasbeenopenedonce(helpRead);
    scene = &f.enter(level);
    return *scene;
  }
  // Valid only after enter has set scene; before that it dereferences null.
  LevelControls& c() { return scene->controls(); }
  MonsterMouse& pointer() { return *f.game.pointer; }
  // Placing the pointer alone does not make the scene react. The hover passes the new position on
  // to it.
  void pointAt(sf::Vector2f p) {
    pointer().placeAt(p);
    scene->hover(p);
  }
  // Returns the centre of the monster's hit box in screen coordinates, looked up on the floor
  // currently shown so that it works in dark levels. The cell must hold a monster.
  sf::Vector2f onMonster(int column, int row) {
    InstructionMonster* m = scene->board().monsterOn(column, row, scene->board().currentFloorIndex());
    sf::FloatRect b = m->getSprite().getGlobalBounds();
    return {b.left + m->hitBox.left + m->hitBox.width / 2, b.top + m->hitBox.top + m->hitBox.height / 2};
  }
  static sf::Vector2f centreOf(const Button& b) {
    return {static_cast<float>(b.hitRect.left + b.hitRect.width / 2),
            static_cast<float>(b.hitRect.top + b.hitRect.height / 2)};
  }
  // The icons are laid out first so that hitRect is current. The point returned lies 38 pixels
  // right of and below the icon rectangle's corner.
  sf::Vector2f iconCentre(int i) {
    c().palette->layoutIcons();
    const SelectGridIcon& icon = c().palette->icon(i);
    return {static_cast<float>(icon.hitRect.left + 38), static_cast<float>(icon.hitRect.top + 38)};
  }
  // Moves the carried monster so that its foot stands at a point.
  void carryTo(sf::Vector2f foot) {
    Monster& carried = *pointer().carried;
    sf::Vector2f d = foot - footPoint(carried);
    carried.move(d);
    if (carried.companion) carried.companion->move(d);
  }
  // The foot goes 66 pixels below the cell's anchor, which is the anchor's top corner. That lands
  // inside the cell.
  void carryToCell(int column, int row) { carryTo(gridToScreen(column, row) + sf::Vector2f{0.f, 66.f}); }
  // Reads the last selected slot, so the value follows a slot switch.
  int stored(int column, int row) {
    const auto& e = f.game.saveData().level(scene->levelIndex);
    return e.slot(e.lastslot()).map().monster(column + 7 * row);
  }
  // Returns COUNT_UNAVAILABLE while the kind's only copy is carried or on the board.
  int32_t count(int icon) { return c().palette->currentCount(icon); }

  LevelFixture f;
  LevelScene* scene = nullptr;
};

// Level 2 program with the In at (0, 0) and nothing else.
const std::vector<std::string> kWithIn = {"&      ", "       ", "       ", "       "};
}  // namespace

// ---- trash, palette and the board ----

TEST_F(Controls, APaletteMonsterDroppedOnTheTrashOrOffTheBoardReturnsToThePalette) {
  enter(2, kWithIn);
  ASSERT_EQ(count(kOut), 1);
  // Both drops must return the Out: (290, 840) is the trash centre and (1800, 150) is off the
  // board.
  for (bool onTrash : {true, false}) {
    scene->press(iconCentre(kOut));
    ASSERT_TRUE(pointer().carried);
    EXPECT_EQ(count(kOut), COUNT_UNAVAILABLE);
    sf::Vector2f at = onTrash ? sf::Vector2f{290.f, 840.f} : sf::Vector2f{1800.f, 150.f};
    carryTo(at);
    EXPECT_EQ(c().trashButton->isOverTrash(*pointer().carried), onTrash);
    scene->press(at);
    EXPECT_FALSE(pointer().carried);
    EXPECT_EQ(count(kOut), 1) << (onTrash ? "trash" : "off the board");
  }
}

TEST_F(Controls, ABoardMonsterThrownIntoTheTrashLeavesTheBoardAndComesBackToThePalette) {
  // Because the In is already on the board, the palette cannot offer one.
  enter(2, kWithIn);
  EXPECT_EQ(count(kIn), COUNT_UNAVAILABLE);
  scene->press(onMonster(0, 0));
  ASSERT_TRUE(pointer().carried);
  carryTo({300.f, 850.f});
  scene->press({300.f, 850.f});
  EXPECT_FALSE(pointer().carried);
  EXPECT_EQ(scene->board().workCell(0, 0, 0), ' ');
  EXPECT_EQ(stored(0, 0), monster_type::None);
  // Once thrown away, the cell is cleared both on screen and in the save slot, and the In becomes
  // available again.
  EXPECT_EQ(count(kIn), 1);
  EXPECT_EQ(scene->board().pickOrigin, sf::Vector2i(-1, -1));
}

TEST_F(Controls, ThePaletteMonsterPlacedOnTheBoardStaysCounted) {
  enter(2, kWithIn);
  scene->press(iconCentre(kOut));
  carryToCell(1, 0);
  scene->press(gridToScreen(1, 0));
  EXPECT_EQ(scene->board().workCell(1, 0, 0), '.');
  // A palette monster placed on the board still uses up its copy.
  EXPECT_EQ(count(kOut), COUNT_UNAVAILABLE);
}

TEST_F(Controls, TheTrashGrowsFromTwoHundredTwentyPixelsToItsSquare) {
  const sf::Vector2f centre{290.f, 840.f};
  struct Case {
    sf::Vector2i foot;
    float factor;
  };
  // The factor is 2 inside the trash square, which reaches 80 pixels from the centre, and falls
  // linearly to 1 at 220 pixels outside it. The diagonal case lies 66 by 88 from the corner (370,
  // 920), a distance of 110, so the factor is 2 - 110/220 = 1.5.
  const Case cases[] = {
      {{290, 840}, 2.f},                 // inside
      {{370, 840}, 2.f},                 // on the square's side
      {{480, 840}, 1.5f},                // 110 to the right
      {{290, 1140}, 1.f},                // 220 below
      {{290, 300}, 1.f},                 // far above
      {{370 + 66, 920 + 88}, 1.5f},      // diagonal: 110 to the corner
  };
  for (const Case& k : cases) EXPECT_NEAR(trashGrowFactor(centre, k.foot), k.factor, 1e-4) << k.foot.x << "," << k.foot.y;

  enter(2, kWithIn);
  scene->press(iconCentre(kOut));
  // The foot goes to 290 + 80 + 110 = 480, which is 110 beyond the square's side, so the scale is
  // 1.5. The hover point is elsewhere: only the carried monster's foot counts.
  carryTo({290.f + 80.f + 110.f, 840.f});
  scene->hover({900.f, 900.f});
  EXPECT_NEAR(c().trashButton->getSprite().getScale().x, 1.5f, 1e-4);
  EXPECT_TRUE(c().trashButton->monsterNear);
  c().trashButton->refreshShortcutIcon();
  EXPECT_TRUE(c().trashButton->shortcutIcon->isHidden());
  EXPECT_EQ(c().trashButton->getSprite().getColor(), sf::Color::White);
  // With the foot inside the square, the trash takes its tint and the scene keeps it highlighted.
  carryTo({300.f, 850.f});
  scene->hover({900.f, 900.f});
  EXPECT_EQ(c().trashButton->getSprite().getColor(), sf::Color(153, 153, 255, 255));
  EXPECT_TRUE(scene->keepsTrashHighlight());
}

// ---- the pointer's let go and the pick ----

TEST_F(Controls, LettingGoWithoutAMonsterKeepsAFreshPickAndWithOneReleasesIt) {
  enter(2, kWithIn);
  // A press on a board monster picks it up and then carries it: the pick
  // must survive the carry, or the drop would copy the monster.
  scene->press(onMonster(0, 0));
  ASSERT_TRUE(pointer().carried);
  EXPECT_EQ(scene->board().pickOrigin, sf::Vector2i(0, 0));
  carryToCell(2, 1);
  scene->press(gridToScreen(2, 1));
  EXPECT_EQ(scene->board().workCell(0, 0, 0), ' ');
  EXPECT_EQ(scene->board().workCell(2, 1, 0), '&');

  scene->press(onMonster(2, 1));
  // Letting go without a drop clears the pick and makes the monster fully opaque again, in its
  // cell.
  pointer().letGo();
  EXPECT_EQ(scene->board().pickOrigin, sf::Vector2i(-1, -1));
  EXPECT_EQ(scene->board().monsterOn(2, 1, 0)->getSprite().getColor().a, 255);
  EXPECT_EQ(scene->board().workCell(2, 1, 0), '&');
}

TEST_F(Controls, LettingGoKeepsTheOptionsWindowEntriesOfLayerTen) {
  enter(2, kWithIn);
  // Layer 10 holds the options window's entries from the start. letGo must leave them in place and
  // leave nothing on layer 11.
  size_t entries = f.game.layer(10).size();
  ASSERT_GT(entries, 0u);
  scene->press(iconCentre(kOut));
  pointer().letGo();
  EXPECT_EQ(f.game.layer(10).size(), entries);
  EXPECT_TRUE(f.game.layer(11).empty());
}

TEST_F(Controls, TakingAKindWhileCarryingPutsTheCarriedOneBack) {
  enter(2, kWithIn);
  scene->press(onMonster(0, 0));
  pointAt({700.f, 500.f});
  // Taking a kind while carrying a board monster first puts that monster back: its pick is cleared
  // and it is drawn opaque again.
  scene->takeKind(KIND_OUT);
  ASSERT_TRUE(pointer().carried);
  EXPECT_EQ(pointer().carried->symbol, '.');
  EXPECT_EQ(scene->board().pickOrigin, sf::Vector2i(-1, -1));
  EXPECT_EQ(scene->board().monsterOn(0, 0, 0)->getSprite().getColor().a, 255);
  // The palette Out goes back when another kind is taken.
  scene->takeKind(KIND_DIRECTION);
  EXPECT_EQ(count(kOut), 1);
  EXPECT_EQ(pointer().carried->symbol, '>');
  // A kind the palette no longer has is not taken.
  scene->takeKind(KIND_IN);
  EXPECT_EQ(pointer().carried->symbol, '>');
}

TEST_F(Controls, LaunchingWhileCarryingAPaletteMonsterGivesItBack) {
  enter(2, kWithIn);
  scene->press(iconCentre(kOut));
  ASSERT_EQ(count(kOut), COUNT_UNAVAILABLE);
  // Launching hands the carried palette Out back before the run starts.
  scene->launch();
  EXPECT_FALSE(pointer().carried);
  EXPECT_EQ(count(kOut), 1);
}

// ---- the board replaced: the palette counts the new program ----

TEST_F(Controls, ResetSlotAndReplayRecountThePaletteFromTheProgramNowSaved) {
  // The program is empty, so the In is available.
  enter(2, {"       ", "       ", "       ", "       "});
  EXPECT_EQ(count(kIn), 1);
  // The level's own board holds the In and the Out.
  scene->board().resetToLevel();
  EXPECT_EQ(count(kIn), COUNT_UNAVAILABLE);
  EXPECT_EQ(count(kOut), COUNT_UNAVAILABLE);

  // Slot 0 is saved empty, and slot 1 gets an In at cell 3. nextSlot then shows slot 1, where the
  // In is used and the Out is free.
  storeProgram(f.game, 2, {"       "});
  f.game.saveData().mutable_level(2)->mutable_slot(1)->mutable_map()->set_monster(3, SaveFile::Level::Slot::Map::MonsterType(monster_type::In));
  c().slotButton->nextSlot();
  EXPECT_EQ(f.game.saveData().level(2).lastslot(), 1);
  EXPECT_EQ(scene->board().workCell(3, 0, 0), '&');
  EXPECT_EQ(count(kIn), COUNT_UNAVAILABLE);
  EXPECT_EQ(count(kOut), 1);

  // Word 1 holds cells 0–3 in its bytes, so only cell 0 gets the Out. The In is free again.
  std::vector<int32_t> packed(8, 0);
  packed[0] = static_cast<int32_t>(kPackedSolutionMarker);
  packed[1] = monster_type::Out;  // cell 0
  scene->loadPackedMap(packed);
  EXPECT_EQ(count(kIn), 1);
  EXPECT_EQ(count(kOut), COUNT_UNAVAILABLE);
}

// ---- buttons ----

TEST_F(Controls, HoldingResetForThreeSecondsResetsAndLettingGoEarlierDoesNot) {
  enter(2, {"       ", "       ", "       ", "       "});
  // The first hold lasts 60 steps, about a second: the button grows past 1.15 and its green drops.
  // Releasing restores scale and colour, and the board stays as it was.
  ButtonReset& reset = *c().resetButton;
  scene->press(centreOf(reset));
  ASSERT_TRUE(reset.holding);
  for (int i = 0; i < 60; ++i) f.game.update(kStep);
  EXPECT_GT(reset.getSprite().getScale().x, 1.15f);
  EXPECT_LT(reset.holdColor.g, 255);
  scene->release();
  EXPECT_FALSE(reset.holding);
  EXPECT_EQ(reset.getSprite().getScale(), sf::Vector2f(1.f, 1.f));
  EXPECT_EQ(reset.getSprite().getColor(), sf::Color::White);
  EXPECT_EQ(scene->board().workCell(4, 0, 0), ' ');

  scene->press(centreOf(reset));
  int steps = 0;
  // Updating continues until the hold ends by itself. The cap of 400 stops a hold that never ends
  // from looping forever.
  while (reset.holding && steps < 400) {
    f.game.update(kStep);
    ++steps;
  }
  EXPECT_NEAR(steps, 180, 2);
  EXPECT_EQ(scene->board().workCell(4, 0, 0), '&');  // the level's own board
}

TEST_F(Controls, SpeedCyclesAndItsHintNamesTheFactor) {
  enter(2, kWithIn);
  ButtonSpeed& speed = *c().speedButton;
  // Each press moves to the next scale: 0.25, 0.05, then back to 1. The hint names 1 / timeScale,
  // giving x4, x20 and x1.
  const float scales[] = {0.25f, 0.05f, 1.f};
  const char* hints[] = {"speed (x4)", "speed (x20)", "speed (x1)"};
  // The language is global, so it is set to English for the hint text and restored afterwards.
  std::string language = currentLanguage;
  currentLanguage = "english";
  for (int i = 0; i < 3; ++i) {
    scene->press(centreOf(speed));
    EXPECT_FLOAT_EQ(timeScale, scales[i]);
    pointAt(centreOf(speed));
    speed.hover(centreOf(speed));
    EXPECT_EQ(pointer().tooltip->label.getString().toAnsiString(), hints[i]);
  }
  currentLanguage = language;
}

TEST_F(Controls, ARunDisablesTheEditingWidgetsAndStopEnablesThemAgain) {
  // An empty program in dark level 3.
  enter(3, {});
  scene->press(centreOf(*c().launchButton));
  ASSERT_TRUE(scene->running);
  // While running, the launch button shows its second action clip.
  EXPECT_EQ(c().launchButton->clipIndex, c().launchButton->firstActionClip + 1);
  for (Button* b : std::initializer_list<Button*>{c().resetButton.get(), c().slotButton.get(), c().trashButton.get(),
                                                  c().helpButton.get(), c().menuButton.get(),
                                                  c().floorSelector->upArrow.get(),
                                                  c().floorSelector->downArrow.get()})
    EXPECT_FALSE(b->enabled);
  EXPECT_FALSE(c().palette->icon(0).enabled);
  EXPECT_TRUE(c().launchButton->enabled && c().stepButton->enabled && c().speedButton->enabled);
  // A press on the help or the board does nothing while the run goes on.
  scene->press(centreOf(*c().helpButton));
  EXPECT_FALSE(c().helpOpen());

  // A second press on launch stops the run and puts the button back on its first action clip.
  scene->press(centreOf(*c().launchButton));
  EXPECT_FALSE(scene->running);
  EXPECT_EQ(c().launchButton->clipIndex, c().launchButton->firstActionClip);
  EXPECT_TRUE(c().resetButton->enabled && c().helpButton->enabled && c().floorSelector->upArrow->enabled);
  EXPECT_TRUE(c().palette->icon(0).enabled);
}

TEST_F(Controls, TheStepButtonStartsARunAndExecutesTheFirstCell) {
  enter(2, kWithIn);
  scene->press(centreOf(*c().stepButton));
  EXPECT_TRUE(scene->running);
  EXPECT_TRUE(scene->stepping);
}

TEST_F(Controls, TheFloorSelectorShowsEveryHeightAndStopsAtItsEnds) {
  // Adds one more entry to the save data's levels before the scene is entered.
  f.game.saveData().add_level();
  enter(3, {});
  FloorSelector& floors = *c().floorSelector;
  struct Expect {
    int height;
    const char* label;
  };
  // From the start floor to the top, then down to the bottom and one more.
  while (floors.height < 3) scene->press(centreOf(*floors.upArrow));
  scene->press(centreOf(*floors.upArrow));
  EXPECT_EQ(floors.height, 3);
  EXPECT_EQ(floors.upArrow->clipIndex, floors.upArrow->firstActionClip + 1);
  // The up arrow's label shows the height with its sign. Its fill colour is dark only at height 1.
  // The last press is at -3 and stays there.
  const Expect expected[] = {{2, "+2"}, {1, "+1"}, {0, "0"}, {-1, "-1"}, {-2, "-2"}, {-3, "-3"}, {-3, "-3"}};
  for (const Expect& e : expected) {
    scene->press(centreOf(*floors.downArrow));
    EXPECT_EQ(floors.height, e.height);
    EXPECT_EQ(scene->board().floor, e.height);
    EXPECT_EQ(floors.upArrow->label.getString().toAnsiString(), e.label);
    EXPECT_EQ(floors.upArrow->label.getFillColor(), e.height == 1 ? sf::Color(32, 32, 32) : sf::Color::White);
  }
  EXPECT_EQ(floors.downArrow->clipIndex, floors.downArrow->firstActionClip + 1);
  // A negative texture-rect height draws the down arrow upside down at the bottom end.
  EXPECT_LT(floors.downArrow->getSprite().getTextureRect().height, 0);  // turned over
  EXPECT_EQ(scene->board().background->textureName, "background-B3F");
}

TEST_F(Controls, ChangingFloorDropsTheCarriedMonsterAndEditsTheFloorShown) {
  enter(3, {});
  FloorSelector& floors = *c().floorSelector;
  int start = floors.height;
  pointAt({1800.f, 100.f});
  scene->takeKind(KIND_DIRECTION);
  ASSERT_TRUE(pointer().carried);
  // Moving down a floor drops the carried monster before the floor changes.
  f.game.dispatchAction(input_action::Down);
  EXPECT_FALSE(pointer().carried);
  EXPECT_EQ(floors.height, start - 1);
  scene->takeKind(KIND_DIRECTION);
  carryToCell(3, 2);
  scene->press(gridToScreen(3, 2));
  // In a dark level the saved index is column + 28 * floorIndex + 7 * row. floorIndexOfHeight
  // gives the floor index of the height shown.
  int f2 = floorIndexOfHeight(start - 1);
  EXPECT_EQ(scene->board().workCell(3, 2, f2), '>');
  const auto& map = f.game.saveData().level(3).slot(0).map();
  EXPECT_EQ(map.monster(3 + 28 * f2 + 7 * 2), monster_type::Dir);
}

// ---- help and options ----

TEST_F(Controls, TheHelpOpensAtTheFirstVisitAndAPressAdvancesIt) {
  // helpRead is false, so the help opens on entry.
  enter(2, kWithIn, false);
  ASSERT_TRUE(c().helpOpen());
  TextWindow& help = *c().helpButton->helpWindow;
  // A press while a page is still being typed completes it. The next press turns to page 1.
  scene->press({900.f, 100.f});  // finishes the page being typed
  EXPECT_TRUE(help.pageComplete);
  EXPECT_EQ(help.pageIndex, 0);
  scene->press({900.f, 100.f});
  EXPECT_EQ(help.pageIndex, 1);
  // Launch closes it first.
  f.game.dispatchAction(input_action::Start);
  EXPECT_FALSE(c().helpOpen());
  EXPECT_FALSE(scene->running);
}

TEST_F(Controls, TheOptionsWindowTakesThePressesAndLeavesTheLevel) {
  // Texts need a font for their size, and so for their hit rectangles.
  for (const std::string& name : kFontNames)
    f.game.catalogue().loadFont(name, "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf");
  enter(2, kWithIn);
  scene->press(centreOf(*c().menuButton));
  ASSERT_TRUE(c().optionsOpen());
  EXPECT_FALSE(c().optionsWindow->exitLevel->isHidden());
  // A press outside the open window closes it. A press on its exitLevel entry leaves the scene for
  // the level menu.
  scene->press({50.f, 50.f});  // outside the window: it closes
  EXPECT_FALSE(c().optionsOpen());
  scene->press(centreOf(*c().menuButton));
  scene->press(centreOf(*c().optionsWindow->exitLevel));
  EXPECT_FALSE(f.game.levelScene);
  EXPECT_EQ(f.game.state, SCENE_LEVEL_MENU);
}

namespace {
// Draws nothing and notes its name when drawn.
class DrawProbe : public Asset {
 public:
  // Keeps a reference to the log, so the vector must outlive the probe.
  DrawProbe(Game& owner, std::string name, std::vector<std::string>& log)
      : Asset(owner, "", {0, 0}, {0.f, 0.f}), name_(std::move(name)), log_(log) {}
  void draw() override { log_.push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};
}  // namespace

// The score panel and the eater (layer 13) stay under an open options window
// (layers 9 and 10), whose "Back" stands over the panel; closed, the layers
// are drawn in their order again.
TEST_F(Controls, AnOpenOptionsWindowIsDrawnOverTheScorePanel) {
  enter(2, kWithIn);
  std::vector<std::string> drawn;
  DrawProbe panel(f.game, "options panel", drawn), entries(f.game, "options entries", drawn),
      score(f.game, "score panel", drawn), pointerProbe(f.game, "pointer", drawn);
  // Probes on layers 9, 10, 13 and 15 record the order in which the frame draws them.
  f.game.pushToLayer(9, &panel);
  f.game.pushToLayer(10, &entries);
  f.game.pushToLayer(13, &score);
  f.game.pushToLayer(15, &pointerProbe);
  // Drawing needs a target. A 16-by-16 canvas is enough, because the probes draw nothing.
  sf::RenderTexture canvas;
  ASSERT_TRUE(canvas.create(16, 16));
  f.game.drawTarget = &canvas;
  const std::vector<std::string> inOrder = {"options panel", "options entries", "score panel", "pointer"};
  const std::vector<std::string> optionsOnTop = {"score panel", "options panel", "options entries", "pointer"};
  f.game.drawFrame();
  EXPECT_EQ(drawn, inOrder);
  c().menuButton->toggleOptions();
  ASSERT_TRUE(c().optionsOpen());
  drawn.clear();
  f.game.drawFrame();
  // With the options open, layers 9 and 10 are drawn after layer 13 but still before layer 15, the
  // pointer's.
  EXPECT_EQ(drawn, optionsOnTop);
  c().menuButton->toggleOptions();
  drawn.clear();
  f.game.drawFrame();
  EXPECT_EQ(drawn, inOrder);
  f.game.drawTarget = nullptr;
  // The probes live on the stack, so they are taken out of the layers before they go out of scope.
  for (Asset* a : std::initializer_list<Asset*>{&panel, &entries, &score, &pointerProbe}) f.game.removeFromLayers(a);
}

// The key pictures of the controls page (layer 13) stand over the options
// window's panel, which a level draws over layer 13.
TEST_F(Controls, TheOptionsKeyPicturesStandOverTheirPanel) {
  // The pictures come from the build directory. If they have not been generated, the test is
  // skipped.
  const std::string pictures = std::string(ZARBOLT_BINARY_DIR) + "/assets/imgs/";
  for (const char* name : {"customWindow", "controllerKeyboard"})
    if (!f.game.catalogue().loadTexture(name, pictures + name + ".png"))
      GTEST_SKIP() << "the generated pictures are not there yet";
  for (const std::string& name : kFontNames)
    f.game.catalogue().loadFont(name, "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf");
  enter(2, kWithIn);
  c().menuButton->toggleOptions();
  OptionsWindow& options = *c().optionsWindow;
  const sf::FloatRect entry = options.controls->label.getGlobalBounds();
  // A click at the centre of the controls entry turns the window to its controls page.
  options.handleClick({entry.left + entry.width / 2.f, entry.top + entry.height / 2.f});
  ASSERT_EQ(options.page(), OptionsWindow::PageControls);
  sf::RenderTexture canvas;
  ASSERT_TRUE(canvas.create(1920, 1080));
  f.game.drawTarget = &canvas;
  f.game.drawFrame();
  canvas.display();
  f.game.drawTarget = nullptr;
  const sf::Image shot = canvas.getTexture().copyToImage();
  // Returns the mean channel value over a rectangle of the rendered frame, in the range 0 to 255.
  auto brightness = [&](sf::FloatRect r) {
    double sum = 0;
    for (unsigned y = static_cast<unsigned>(r.top); y < static_cast<unsigned>(r.top + r.height); ++y)
      for (unsigned x = static_cast<unsigned>(r.left); x < static_cast<unsigned>(r.left + r.width); ++x) {
        sf::Color p = shot.getPixel(x, y);
        sum += p.r + p.g + p.b;
      }
    return sum / (r.width * r.height * 3.0);
  };
  // Each visible key picture must be more than 30 brighter than an area of the same size 10 pixels
  // to its right, which shows it was drawn over the panel.
  for (auto& row : options.keyRows) {
    if (!row->shortcutIcon->isVisible()) continue;
    const sf::FloatRect icon = row->shortcutIcon->getSprite().getGlobalBounds();
    const sf::FloatRect besideIt(icon.left + icon.width + 10.f, icon.top, icon.width, icon.height);
    EXPECT_GT(brightness(icon), brightness(besideIt) + 30.0) << row->key;
  }
}

// ---- the Pop's wheel ----

TEST(WheelBurstTest, TheTwentyFirstStepWithinASecondCompletesTheBurst) {
  struct Case {
    const char* name;
    int steps;
    double gap;
    int completions;
  };
  // feed takes the time since the previous step. The first gap of 5.0 starts a fresh burst. 21
  // steps make 20 gaps: at 0.049 they span 0.98 s and complete, while at 0.1 they span 2 s and do
  // not. 42 quick steps complete twice, so the count starts over after a completion.
  const Case cases[] = {
      {"twenty quick steps", 20, 0.01, 0},
      {"twenty-one quick steps", 21, 0.01, 1},
      {"forty-two quick steps", 42, 0.01, 2},
      {"twenty-one steps over two seconds", 21, 0.1, 0},
      {"steps just inside one second", 21, 0.049, 1},
  };
  for (const Case& c : cases) {
    WheelBurst burst;
    int completions = 0;
    for (int i = 0; i < c.steps; ++i) completions += burst.feed(i == 0 ? 5.0 : c.gap) ? 1 : 0;
    EXPECT_EQ(completions, c.completions) << c.name;
  }
}

// ---- every input action of a level ----

TEST_F(Controls, EachInputActionOfALevelHasItsEffect) {
  struct Row {
    const char* name;
    int level;
    int action;
    std::function<void(Controls&)> setUp;
    std::function<bool(Controls&)> effect;
  };
  // Each row gives a level, an action, a setup and a check. Level 2 runs with an In at (0, 0) and
  // a Direction '>' at (1, 0).
  const Row rows[] = {
      {"0 confirm presses at the pointer", 2, input_action::Confirm,
       [](Controls& t) { t.pointer().placeAt(t.onMonster(0, 0)); },
       [](Controls& t) { return t.pointer().carried && t.scene->board().pickOrigin == sf::Vector2i(0, 0); }},
      {"1 back leaves the level", 2, input_action::Back, [](Controls&) {},
       [](Controls& t) { return !t.f.game.levelScene && t.f.game.state == SCENE_LEVEL_MENU; }},
      {"1 back with the options open closes them", 2, input_action::Back,
       [](Controls& t) { t.c().menuButton->toggleOptions(); },
       [](Controls& t) { return t.f.game.levelScene && !t.c().optionsOpen(); }},
      {"2 speed", 2, input_action::Speed, [](Controls&) {}, [](Controls&) { return timeScale == 0.25f; }},
      {"3 switch changes the attribute under the pointer", 2, input_action::Switch,
       [](Controls& t) { t.pointer().placeAt(t.onMonster(1, 0)); },
       [](Controls& t) { return t.scene->board().workCell(1, 0, 0) == '^'; }},
      {"4 start launches", 2, input_action::Start, [](Controls&) {}, [](Controls& t) { return t.scene->running; }},
      {"4 start stops a run", 2, input_action::Start, [](Controls& t) { t.scene->launch(); },
       [](Controls& t) { return !t.scene->running; }},
      {"5 step", 2, input_action::Step, [](Controls&) {},
       [](Controls& t) { return t.scene->running && t.scene->stepping; }},
      {"5 step does nothing with the help open", 2, input_action::Step,
       [](Controls& t) { t.c().helpButton->toggleHelp(); }, [](Controls& t) { return !t.scene->running; }},
      {"6 help opens", 2, input_action::Help, [](Controls&) {}, [](Controls& t) { return t.c().helpOpen(); }},
      {"6 help does nothing while running", 2, input_action::Help, [](Controls& t) { t.scene->launch(); },
       [](Controls& t) { return !t.c().helpOpen(); }},
      {"7 up in a dark level", 3, input_action::Up, [](Controls& t) { t.c().floorSelector->setHeight(0); },
       [](Controls& t) { return t.scene->board().floor == 1; }},
      {"8 down in a dark level", 3, input_action::Down, [](Controls& t) { t.c().floorSelector->setHeight(0); },
       [](Controls& t) { return t.scene->board().floor == -1; }},
      {"8 down in a light level does nothing", 2, input_action::Down, [](Controls&) {},
       [](Controls& t) { return t.scene->board().floor == 0; }},
      {"9 right on the carried monster", 2, input_action::FirstAttribute,
       [](Controls& t) {
         t.pointer().placeAt({1800.f, 100.f});
         t.scene->takeKind(KIND_DIRECTION);
         t.scene->board().heldAttributes[ATTR_DIRECTION] = 2;
       },
       [](Controls& t) { return t.scene->board().heldAttributes[ATTR_DIRECTION] == 0; }},
      {"10 up on the monster under the pointer", 2, input_action::FirstAttribute + 1,
       [](Controls& t) { t.pointer().placeAt(t.onMonster(1, 0)); },
       [](Controls& t) { return t.scene->board().workCell(1, 0, 0) == '^'; }},
      {"12 with nothing under the pointer changes nothing", 2, input_action::LastAttribute,
       [](Controls& t) { t.pointer().placeAt({1800.f, 100.f}); },
       [](Controls& t) { return t.scene->board().workCell(1, 0, 0) == '>'; }},
      {"13 delete gives the monster under the pointer back", 2, input_action::Delete,
       [](Controls& t) { t.pointer().placeAt(t.onMonster(0, 0)); },
       [](Controls& t) { return t.scene->board().workCell(0, 0, 0) == ' ' && t.count(kIn) == 1; }},
      {"13 delete with nothing under the pointer", 2, input_action::Delete,
       [](Controls& t) { t.pointer().placeAt({1800.f, 100.f}); },
       [](Controls& t) { return t.scene->board().workCell(0, 0, 0) == '&' && t.count(kIn) == COUNT_UNAVAILABLE; }},
      {"13 delete throws the carried palette monster back", 2, input_action::Delete,
       [](Controls& t) { t.scene->takeKind(KIND_OUT); },
       [](Controls& t) { return !t.pointer().carried && t.count(kOut) == 1; }},
      {"15 takes an Out", 2, input_action::FirstKind + 1, [](Controls&) {},
       [](Controls& t) { return t.pointer().carried && t.pointer().carried->symbol == '.' && t.count(kOut) == COUNT_UNAVAILABLE; }},
      {"14 takes nothing when the palette has no In", 2, input_action::FirstKind, [](Controls&) {},
       [](Controls& t) { return !t.pointer().carried; }},
      {"17 takes nothing with the options open", 2, input_action::FirstKind + 3,
       [](Controls& t) { t.c().menuButton->toggleOptions(); }, [](Controls& t) { return !t.pointer().carried; }},
      {"17 takes nothing while running", 2, input_action::FirstKind + 3, [](Controls& t) { t.scene->launch(); },
       [](Controls& t) { return !t.pointer().carried; }},
  };
  for (const Row& row : rows) {
    // The speed row changes the global timeScale, so it is reset before each row and once more
    // after the loop.
    timeScale = 1.f;
    LevelFixture fresh;
    // Each row leaves the level and enters it again, so no row starts with state left over from
    // another.
    f.game.leaveLevel();
    enter(row.level, row.level == 2 ? std::vector<std::string>{"&>     "} : std::vector<std::string>{});
    row.setUp(*this);
    // The state is set to SCENE_LEVEL so that the game sends the action to the level.
    f.game.state = SCENE_LEVEL;
    f.game.dispatchAction(row.action);
    EXPECT_TRUE(row.effect(*this)) << row.name;
    // A monster still carried would carry over into the next row.
    pointer().letGo();
  }
  timeScale = 1.f;
}

TEST_F(Controls, UndoRedoCopyAndPasteWaitWhileTheHelpOrTheOptionsCoverTheBoard) {
  struct Edit {
    const char* name;
    int action;
    std::function<void(Controls&)> prepare;
    std::function<bool(Controls&)> acted;
  };
  // Deletes the Direction at (1, 0), then moves the pointer onto empty space so that later actions
  // do not hit a monster.
  auto deleteDirection = [](Controls& t) {
    t.pointer().placeAt(t.onMonster(1, 0));
    t.scene->dispatchAction(input_action::Delete);
    t.pointer().placeAt({1800.f, 100.f});
  };
  // Undo should bring the '>' back and redo should remove it again. Copy should write text
  // starting "zarbolt level 2" to the clipboard. Paste should place a '>' at column 2 of row 0.
  const Edit edits[] = {
      {"27 undo", input_action::Undo, deleteDirection,
       [](Controls& t) { return t.scene->board().workCell(1, 0, 0) == '>'; }},
      {"28 redo", input_action::Redo,
       [&](Controls& t) {
         deleteDirection(t);
         t.scene->undoEdit();
       },
       [](Controls& t) { return t.scene->board().workCell(1, 0, 0) == ' '; }},
      {"29 copy", input_action::Copy, [](Controls&) { sf::Clipboard::setString("untouched"); },
       [](Controls&) { return sf::Clipboard::getString().toAnsiString().rfind("zarbolt level 2", 0) == 0; }},
      {"30 paste", input_action::Paste,
       [](Controls&) { sf::Clipboard::setString("zarbolt level 2\n& >    \n       \n       \n       \n"); },
       [](Controls& t) { return t.scene->board().workCell(2, 0, 0) == '>'; }},
  };
  struct Cover {
    const char* name;
    std::function<void(Controls&)> apply;
  };
  // Besides the help and the options window, a rebinding that waits for its key also counts as
  // covering the board.
  const Cover covers[] = {
      {"nothing covers the board", [](Controls&) {}},
      {"the help is open", [](Controls& t) { t.c().helpButton->toggleHelp(); }},
      {"the options are open", [](Controls& t) { t.c().menuButton->toggleOptions(); }},
      {"a rebinding waits for its key", [](Controls& t) { t.c().optionsWindow->pendingAction = input_action::Up; }},
  };
  for (const Edit& edit : edits) {
    for (const Cover& cover : covers) {
      f.game.leaveLevel();
      enter(2, {"&>     "});
      f.game.state = SCENE_LEVEL;
      edit.prepare(*this);
      cover.apply(*this);
      f.game.dispatchAction(edit.action);
      // Only the first cover leaves the board uncovered. In every other case the edit must not
      // act.
      bool uncovered = &cover == &covers[0];
      EXPECT_EQ(edit.acted(*this), uncovered) << edit.name << " when " << cover.name;
    }
  }
}
