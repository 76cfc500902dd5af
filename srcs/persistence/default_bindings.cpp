#include "persistence/default_bindings.hpp"

#include <iterator>
#include <utility>

#include "persistence/input_combination.hpp"

namespace {
// Keyboard codes are key numbers + 3: A = 3 .. Z = 28.
constexpr int key(char letter) { return letter - 'A' + 3; }
constexpr int kMouseLeft = 0, kMouseRight = 1;
constexpr int kEscape = 39, kLeftControl = 40, kSpace = 60, kBackspace = 62, kTab = 63, kUp = 76, kDown = 77;
constexpr int kHatDown = 104, kHatUp = 105;
constexpr int kLeft = 74, kRight = 75;

void bind(SaveFile::Options& options, int kind, int code, int action) {
  (*(*options.mutable_control())[kind].mutable_buttons())[code] = action;
}

// Undo Ctrl+Z; redo Ctrl+Y and Ctrl+Shift+Z; copy Ctrl+C; paste Ctrl+V. Pads have none.
const std::pair<int, int> kEditBindings[] = {{combinationCode(kComboControl, key('Z')), 27},
                                            {combinationCode(kComboControl, key('Y')), 28},
                                            {combinationCode(kComboControl | kComboShift, key('Z')), 28},
                                            {combinationCode(kComboControl, key('C')), 29},
                                            {combinationCode(kComboControl, key('V')), 30}};
// Step back Shift+Tab, a breakpoint M, ten cells back and forward the left
// and right arrows; on pads step back and breakpoint have buttons 6 and 8.
const std::pair<int, int> kRewindKeys[] = {{combinationCode(kComboShift, kTab), 31},
                                           {key('M'), 32},
                                           {kLeft, 33},
                                           {kRight, 34}};
const std::pair<int, int> kRewindPadButtons[] = {{6, 31}, {8, 32}};

bool addMissing(SaveFile::Options& options, int kind, const std::pair<int, int>* bindings, size_t count) {
  auto control = options.mutable_control()->find(kind);
  if (control == options.mutable_control()->end() || control->second.buttons().empty()) return false;
  auto* buttons = control->second.mutable_buttons();
  for (const auto& entry : *buttons)
    if (entry.second >= kFirstRewindAction) return false;
  bool added = false;
  for (size_t i = 0; i < count; ++i)
    if (buttons->find(bindings[i].first) == buttons->end()) {
      (*buttons)[bindings[i].first] = bindings[i].second;
      added = true;
    }
  return added;
}
}  // namespace

bool addMissingRewindBindings(SaveFile::Options& options) {
  bool added = addMissing(options, 0, kRewindKeys, std::size(kRewindKeys));
  for (int kind = 1; kind < kControllerKinds; ++kind)
    added = addMissing(options, kind, kRewindPadButtons, std::size(kRewindPadButtons)) || added;
  return added;
}

bool addMissingEditBindings(SaveFile::Options& options) {
  auto control = options.mutable_control()->find(0);
  // Without a keyboard set there is nothing to complete.
  if (control == options.mutable_control()->end() || control->second.buttons().empty()) return false;
  auto* buttons = control->second.mutable_buttons();
  for (const auto& entry : *buttons)
    if (entry.second >= kFirstEditAction && entry.second < kFirstRewindAction) return false;
  bool added = false;
  for (const auto& [code, action] : kEditBindings)
    if (buttons->find(code) == buttons->end()) {
      (*buttons)[code] = action;
      added = true;
    }
  return added;
}

void addDefaultBindings(SaveFile::Options& options) {
  const std::pair<int, int> keyboard[] = {
      {kMouseLeft, 0}, {kEscape, 1},  {kBackspace, 2}, {kMouseRight, 3}, {kSpace, 4},    {kTab, 5},
      {kLeftControl, 6}, {kUp, 7},    {kDown, 8},      {key('D'), 9},    {key('W'), 10}, {key('A'), 11},
      {key('S'), 12},  {key('Q'), 13}, {key('H'), 14}, {key('J'), 15},   {key('F'), 16}, {key('E'), 17},
      {key('T'), 18},  {key('R'), 19}, {key('Z'), 20}, {key('B'), 21},   {key('G'), 22}, {key('Y'), 23},
      {key('C'), 24},  {key('V'), 25}, {key('X'), 26}};
  for (const auto& [code, action] : keyboard) bind(options, 0, code, action);
  for (const auto& [code, action] : kEditBindings) bind(options, 0, code, action);
  for (const auto& [code, action] : kRewindKeys) bind(options, 0, code, action);

  const std::pair<int, int> pad[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 4}, {4, 5}, {5, 6}, {kHatDown, 7}, {kHatUp, 8}};
  for (int kind = 1; kind < kControllerKinds; ++kind)
    for (const auto& [code, action] : pad) bind(options, kind, code, action);
  for (int kind = 1; kind < kControllerKinds; ++kind)
    for (const auto& [code, action] : kRewindPadButtons) bind(options, kind, code, action);

  // The Xbox 360 pad reports its vertical hat the other way round.
  bind(options, 1, kHatDown, 8);
  bind(options, 1, kHatUp, 7);
  // The PS4 pad's face buttons are numbered differently.
  bind(options, 3, 3, 2);
  bind(options, 3, 2, 3);
  // Its start button is 9, which replaces 7: the controller icon shows the
  // first code bound to an action, so keeping both would show button 7.
  bind(options, 3, 9, 4);
  (*options.mutable_control())[3].mutable_buttons()->erase(7);
}
