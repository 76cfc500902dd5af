// Codes, bindings and the pad's axes.
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include "menus/input_bindings.hpp"
#include "menus/pad_axes.hpp"

namespace {
// Codes are sf::Keyboard values plus kKeyOffset, so for example Escape becomes 39 and Space 60.
constexpr int kEscape = 39, kSpace = 60, kBackspace = 62, kTab = 63, kF1 = 88;

// Sets the global controllerKind for the scope and puts it back to 0 afterwards.
struct KindGuard {
  explicit KindGuard(int kind) { controllerKind = kind; }
  ~KindGuard() { controllerKind = 0; }
};

// Keyboard (kind 0) bindings from code to action: 0→0, Escape→1, Backspace→2, 1→3, Space→4, Tab→5.
SaveFile::Options keyboardOptions() {
  SaveFile::Options o;
  auto& b = *(*o.mutable_control())[0].mutable_buttons();
  b[0] = 0;
  b[kEscape] = 1;
  b[kBackspace] = 2;
  b[1] = 3;
  b[kSpace] = 4;
  b[kTab] = 5;
  return o;
}

// The action bound to a code for that kind, or -1 if there is none. at() throws when the kind has
// no entry.
int bound(const SaveFile::Options& o, int kind, int code) {
  const auto& b = o.control().at(kind).buttons();
  auto it = b.find(code);
  return it == b.end() ? -1 : it->second;
}
}  // namespace

// A is key 0 and Z is key 25, so they become 3 and 28.
TEST(Bindings, KeysReadAsKeyNumberPlusThree) {
  EXPECT_EQ(sf::Keyboard::A + kKeyOffset, 3);
  EXPECT_EQ(sf::Keyboard::Z + kKeyOffset, 28);
  EXPECT_EQ(sf::Keyboard::Escape + kKeyOffset, kEscape);
  EXPECT_EQ(sf::Keyboard::Space + kKeyOffset, kSpace);
  EXPECT_EQ(sf::Keyboard::Up + kKeyOffset, 76);
  EXPECT_EQ(sf::Keyboard::Pause + kKeyOffset, 103);
}

TEST(Bindings, LookupUsesTheBindingsOfTheDeviceInUse) {
  SaveFile::Options o = keyboardOptions();
  (*(*o.mutable_control())[2].mutable_buttons())[7] = 4;
  KindGuard keyboard(0);
  EXPECT_EQ(lookupAction(o, kSpace), 4);
  EXPECT_EQ(lookupAction(o, 7), -1);
  controllerKind = 2;
  EXPECT_EQ(lookupAction(o, 7), 4);
  // The count check afterwards shows that the lookup itself inserted the empty entry for kind 5.
  controllerKind = 5;  // a kind without an entry gets an empty one
  EXPECT_EQ(lookupAction(o, 7), -1);
  EXPECT_EQ(o.control().count(5), 1u);
}

TEST(Bindings, RebindingSwapsTheActionsOfTheTwoCodes) {
  SaveFile::Options o = keyboardOptions();
  KindGuard keyboard(0);
  // Backspace held action 2 and Space held 4; after the rebind they swap.
  EXPECT_TRUE(rebind(o, kBackspace, 4));
  EXPECT_EQ(bound(o, 0, kBackspace), 4);
  EXPECT_EQ(bound(o, 0, kSpace), 2);
  // A free code takes the action and the old code loses it.
  EXPECT_TRUE(rebind(o, 3 /* A */, 5));
  EXPECT_EQ(bound(o, 0, 3), 5);
  EXPECT_EQ(bound(o, 0, kTab), -1);
}

// Each refused rebind must leave every binding exactly as it was.
TEST(Bindings, RebindingRefusesTheLeftButtonCodesWithoutPictureAndConfirm) {
  SaveFile::Options o = keyboardOptions();
  const SaveFile::Options before = o;
  KindGuard keyboard(0);
  EXPECT_FALSE(rebind(o, 0, 4));       // to the left mouse button
  EXPECT_FALSE(rebind(o, kSpace, 0));  // confirm stays on the left button
  EXPECT_FALSE(rebind(o, kF1, 4));     // F1 has no picture
  for (int code : {0, 1, kEscape, kBackspace, kSpace, kTab, kF1})
    EXPECT_EQ(bound(o, 0, code), bound(before, 0, code)) << code;
}

TEST(Bindings, PadsRebindOnlyToCodesTheirPicturesShow) {
  SaveFile::Options o;
  auto& pad = *(*o.mutable_control())[1].mutable_buttons();
  pad[0] = 0;
  pad[7] = 4;
  KindGuard xbox(1);
  // On pad kind 1, code 0 (action 0) and code 7 (action 4) swap.
  EXPECT_TRUE(rebind(o, 0, 4));  // on a pad confirm may move
  EXPECT_EQ(bound(o, 1, 0), 4);
  EXPECT_EQ(bound(o, 1, 7), 0);
  EXPECT_FALSE(rebind(o, 11, 4));  // button 11 exists on the PS4 pad only
  controllerKind = 3;
  (*o.mutable_control())[3];
  EXPECT_TRUE(rebind(o, 11, 4));
}

// Each code maps to a cell in its device's picture; a code that is missing from the map has no
// icon, and so cannot be rebound.
TEST(Bindings, IconCellsFollowEachPadsPicture) {
  using Cell = std::pair<int, int>;
  EXPECT_EQ(controllerIconCells(0).at(3), Cell(0, 1));               // A
  EXPECT_EQ(controllerIconCells(0).at(3 + 25), Cell(5, 3));          // Z
  EXPECT_EQ(controllerIconCells(0).at(3 + 26 + 7), Cell(7, 4));      // digit 7
  EXPECT_EQ(controllerIconCells(0).at(kSpace), Cell(4, 5));
  EXPECT_EQ(controllerIconCells(0).at(77), Cell(1, 6));              // Down
  EXPECT_EQ(controllerIconCells(0).count(kF1), 0u);
  EXPECT_EQ(controllerIconCells(2).at(8), Cell(8, 0));
  EXPECT_EQ(controllerIconCells(1).at(8), Cell(9, 0));
  EXPECT_EQ(controllerIconCells(1).at(104), Cell(5, 1));
  EXPECT_EQ(controllerIconCells(3).at(12), Cell(12, 0));
  EXPECT_EQ(controllerIconCells(4).count(12), 0u);
  EXPECT_EQ(controllerKindName(3), "PS4");
}

// Each axis gives a press when it first passes its threshold and a release when it returns, never
// a repeat. Z positive is 100, Z negative and R share 101, PovX +/− are 102/103, PovY +/− are
// 105/104, and U gives nothing. For V, -80 counts as a wheel move and -60 does not.
TEST(PadAxes, TriggersHatAndSecondStickGiveCodesOnceEachWay) {
  struct Move {
    sf::Joystick::Axis axis;
    float position;
    int code;
    bool press;
  };
  PadAxisFlags flags;
  const Move moves[] = {
      {sf::Joystick::Z, 50, 100, true},   {sf::Joystick::Z, 60, -1, false},  {sf::Joystick::Z, 3, 100, false},
      {sf::Joystick::Z, -50, 101, true},  {sf::Joystick::Z, -2, 101, false}, {sf::Joystick::R, 40, 101, true},
      {sf::Joystick::R, -10, 101, false}, {sf::Joystick::PovX, 100, 102, true}, {sf::Joystick::PovX, 0, 102, false},
      {sf::Joystick::PovX, -100, 103, true}, {sf::Joystick::PovX, 0, 103, false},
      {sf::Joystick::PovY, 100, 105, true}, {sf::Joystick::PovY, 0, 105, false},
      {sf::Joystick::PovY, -100, 104, true}, {sf::Joystick::PovY, 0, 104, false},
      {sf::Joystick::U, 90, -1, false},
  };
  int i = 0;
  for (const Move& m : moves) {
    PadAxisResult r = padAxisMoved(flags, m.axis, m.position);
    EXPECT_EQ(r.code, m.code) << "move " << i;
    // The press flag is only checked when a code comes back.
    if (m.code >= 0) {
      EXPECT_EQ(r.press, m.press) << "move " << i;
    }
    ++i;
  }
  EXPECT_TRUE(padAxisMoved(flags, sf::Joystick::V, -80).wheel);
  EXPECT_FALSE(padAxisMoved(flags, sf::Joystick::V, -60).wheel);
}

// The dead zone is uneven: -34 on x gives nothing while -35 moves -2. On the positive side 29
// gives nothing and 30 moves 2, and a full 100 moves 8.
TEST(PadAxes, TheLeftStickHasAnUnevenDeadZoneAndMovesInTwelfths) {
  struct Case {
    float x, y;
    int mx, my;
  };
  for (const Case& c : {Case{-34, 0, 0, 0}, Case{-35, 0, -2, 0}, Case{29, 29, 0, 0}, Case{30, -30, 2, -2},
                        Case{100, -100, 8, -8}, Case{-29.9f, 29.9f, 0, 0}}) {
    StickMove m = stickMove(c.x, c.y);
    EXPECT_EQ(m.x, c.mx) << c.x;
    EXPECT_EQ(m.y, c.my) << c.y;
  }
}
