// Key combinations: Control, Shift or Alt with a key is an input of its own,
// matched before the key alone; a modifier alone acts when released, and only
// when nothing else was pressed meanwhile.
#include <gtest/gtest.h>

#include "frame/game.hpp"
#include "frame_test_support.hpp"
#include "menus/input_bindings.hpp"
#include "menus/input_routing.hpp"
#include "menus/key_chord.hpp"
#include "persistence/default_bindings.hpp"

namespace {
// Input codes as KeyChord, combinationCode and the bindings take them; kZ equals 'Z' - 'A' + 3, so
// the letters run upward from code 3 for A.
constexpr int kLControl = 40, kLShift = 41, kRControl = 44, kF1 = 88, kZ = 28;

// A level scene that records each action the router dispatches to it, so a test can read which
// binding fired.
class ActionLevel : public CountingLevelScene {
 public:
  // The scene appends into the caller's vector, which it holds by reference.
  ActionLevel(std::vector<int>& log) : CountingLevelScene(0), log_(log) {}
  void dispatchAction(int action) override { log_.push_back(action); }

 private:
  std::vector<int>& log_;
};

struct Keys : ::testing::Test {
  TempWorkingDir dir;
  Game game{Game::Bare{}};
  std::vector<int> actions;
  Keys() {
    // The default bindings supply the Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+C and Ctrl+V actions that
    // the cases below expect.
    addDefaultBindings(*game.saveFile.mutable_options());
    // Every level the game enters becomes an ActionLevel logging into actions; this must be set
    // before enterLevel(0) builds the scene.
    game.makeLevelScene = [this](Game&, int) { return std::make_unique<ActionLevel>(actions); };
    game.enterLevel(0);
  }
  // Sends one press or release through routeEvent with the given modifier flags; Alt and System
  // are always false, so no case here holds Alt.
  void key(sf::Keyboard::Key k, bool pressed, bool control = false, bool shift = false) {
    sf::Event e;
    e.type = pressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    e.key = {k, false, control, shift, false};
    routeEvent(game, e);
  }
};
}  // namespace

// Drives a bare KeyChord step by step; each step gives the code its call must return, and only a
// release can return one.
TEST(KeyChordTest, AModifierActsOnlyWhenReleasedAlone) {
  struct Step {
    char what;  // 'd' modifier down, 'u' modifier up, 'o' another press
    int code;
    int acts;  // the code acted on, or -1
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // A second modifier spoils the first just as another key does, so neither release acts; after a
  // spoiled chord, the next lone press and release acts again.
  const Case cases[] = {
      {"alone", {{'d', kLControl, -1}, {'u', kLControl, kLControl}}},
      {"with a key", {{'d', kLControl, -1}, {'o', 0, -1}, {'u', kLControl, -1}}},
      {"with another modifier", {{'d', kLControl, -1}, {'d', kLShift, -1}, {'u', kLShift, -1}, {'u', kLControl, -1}}},
      {"again after a combination", {{'d', kLControl, -1}, {'o', 0, -1}, {'u', kLControl, -1}, {'d', kLControl, -1},
                                     {'u', kLControl, kLControl}}},
      {"right control alone", {{'d', kRControl, -1}, {'u', kRControl, kRControl}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyChord chord;
    for (const Step& s : c.steps) {
      // Presses return nothing, so acted stays -1 unless the step is a release.
      int acted = -1;
      if (s.what == 'd') chord.modifierPressed(s.code);
      if (s.what == 'o') chord.otherPressed();
      if (s.what == 'u') acted = chord.modifierReleased(s.code);
      EXPECT_EQ(acted, s.acts);
    }
  }
  // reset forgets the held Control, as when its release goes elsewhere, so a Shift pressed
  // afterwards counts as alone and acts when released.
  KeyChord lost;
  lost.modifierPressed(kLControl);
  lost.reset();  // the release went to another window
  lost.modifierPressed(kLShift);
  EXPECT_EQ(lost.modifierReleased(kLShift), kLShift);
}

TEST(KeyChordTest, CombinationsHavePicturesOnTheKeyboardOnly) {
  // The first argument is the controller kind, 0 for the keyboard; a letter combines with any set
  // of modifier bits.
  EXPECT_TRUE(hasInputPicture(0, combinationCode(kComboControl, kZ)));
  EXPECT_TRUE(hasInputPicture(0, combinationCode(kComboControl | kComboShift | kComboAlt, kZ)));
  EXPECT_FALSE(hasInputPicture(0, combinationCode(kComboControl, kF1)));       // F1 has no picture
  EXPECT_FALSE(hasInputPicture(0, combinationCode(kComboControl, kLShift)));   // modifiers do not combine
  EXPECT_FALSE(hasInputPicture(0, combinationCode(kComboControl, kMouseLeft)));
  EXPECT_FALSE(hasInputPicture(2, combinationCode(kComboControl, 3)));          // no pad combinations
  EXPECT_TRUE(hasInputPicture(0, kZ));
}

TEST(KeyChordTest, ACombinationRebindsLikeAKey) {
  SaveFile::Options o;
  addDefaultBindings(o);
  controllerKind = 0;
  // 'U' - 'A' + 3 gives 23, the U of altU.
  const int ctrlZ = combinationCode(kComboControl, kZ), altU = combinationCode(kComboAlt, 23);
  // Undo starts on Ctrl+Z; binding it to Alt+U moves it, which leaves Ctrl+Z with no action.
  ASSERT_TRUE(rebind(o, altU, input_action::Undo));
  EXPECT_EQ(lookupAction(o, altU), input_action::Undo);
  EXPECT_EQ(lookupAction(o, ctrlZ), -1);
  // Onto a bound combination the two swap.
  const int ctrlC = combinationCode(kComboControl, 5);
  // Ctrl+C holds Copy; giving it Undo hands Copy to Alt+U, Undo's previous code, so the two codes
  // trade actions.
  ASSERT_TRUE(rebind(o, ctrlC, input_action::Undo));
  EXPECT_EQ(lookupAction(o, ctrlC), input_action::Undo);
  EXPECT_EQ(lookupAction(o, altU), input_action::Copy);
  // Ctrl+F1 is refused, in line with that combination having no picture.
  EXPECT_FALSE(rebind(o, combinationCode(kComboControl, kF1), input_action::Paste));
}

TEST_F(Keys, ControlAloneOpensTheHelpAtItsRelease) {
  // The press carries the control flag because the key itself is held; nothing acts yet.
  key(sf::Keyboard::LControl, true, true);
  EXPECT_TRUE(actions.empty());
  // The release carries no modifier flags; with nothing pressed in between, it dispatches Help.
  key(sf::Keyboard::LControl, false);
  EXPECT_EQ(actions, std::vector<int>{input_action::Help});
}

TEST_F(Keys, CombinationsComeBeforeTheKeysAlone) {
  struct Case {
    const char* name;
    sf::Keyboard::Key key;
    bool control, shift;
    int action;
  };
  // Shift+Z and Ctrl+H have no binding of their own, so each falls back to the lone key's action.
  const Case cases[] = {
      {"Ctrl+Z undoes", sf::Keyboard::Z, true, false, input_action::Undo},
      {"Ctrl+Y redoes", sf::Keyboard::Y, true, false, input_action::Redo},
      {"Ctrl+Shift+Z redoes", sf::Keyboard::Z, true, true, input_action::Redo},
      {"Ctrl+C copies", sf::Keyboard::C, true, false, input_action::Copy},
      {"Ctrl+V pastes", sf::Keyboard::V, true, false, input_action::Paste},
      {"Z alone takes an If", sf::Keyboard::Z, false, false, 20},
      {"Shift+Z, unbound, is Z", sf::Keyboard::Z, false, true, 20},
      {"Ctrl+H, unbound, is H", sf::Keyboard::H, true, false, 14},
  };
  // actions is cleared for each case, so each case's single expected action is compared alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actions.clear();
    // Presses go Control, Shift, then the key, and releases come in reverse; each event carries
    // the flags held at that moment.
    if (c.control) key(sf::Keyboard::LControl, true, true, c.shift);
    if (c.shift) key(sf::Keyboard::LShift, true, c.control, true);
    key(c.key, true, c.control, c.shift);
    key(c.key, false, c.control, c.shift);
    if (c.shift) key(sf::Keyboard::LShift, false, c.control);
    if (c.control) key(sf::Keyboard::LControl, false);
    // The modifiers' releases open no help.
    EXPECT_EQ(actions, std::vector<int>{c.action});
  }
}
