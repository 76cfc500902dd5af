/*
 * Keeps the icon-sheet cell for each input code of each controller kind, and edits the per-kind
 * bindings in the save options, where each code maps to one action. Keyboard codes are key numbers
 * plus kKeyOffset, and a combination code packs a key with Control, Shift or Alt flags.
 * hasInputPicture decides which codes can be bound, firstCodeFor finds the lowest code for an
 * action, and rebind moves an action to a new code, swapping with any action already there.
 */
#include "menus/input_bindings.hpp"

#include <array>

// Current controller kind; 0 is the keyboard, and lookups and rebinds use it.
int controllerKind = 0;

const std::string& controllerKindName(int kind) {
  static const std::array<std::string, kControllerKindCount> names = {"Keyboard", "Xbox360", "XboxOne",
                                                                  "PS4",      "Steam",   "Switch"};
  static const std::string none;
  // Kinds outside the table get a shared empty name instead of an out-of-range read.
  return kind >= 0 && kind < kControllerKindCount ? names[static_cast<size_t>(kind)] : none;
}

namespace {
// Turns a key number into the input code that routeEvent builds from keyboard events.
constexpr int key(int number) { return number + kKeyOffset; }
// Key numbers.
constexpr int Escape = 36, LControl = 37, LShift = 38, LAlt = 39, Space = 57, Enter = 58, Backspace = 59,
              Tab = 60, Left = 71, Right = 72, Up = 73, Down = 74;

std::array<IconCells, kControllerKindCount> buildCells() {
  std::array<IconCells, kControllerKindCount> cells;
  IconCells& k = cells[0];
  // Codes 0 to 2 stay unoffset, as the raw mouse-button numbers routeEvent passes.
  k[0] = {0, 0};
  k[1] = {1, 0};
  k[2] = {2, 0};
  // Letters fill rows 1 to 3, ten per row: letter 12 goes to column 2, row 2.
  for (int n = 0; n < 26; ++n) k[key(n)] = {n % 10, n / 10 + 1};
  for (int digit = 0; digit < 10; ++digit) k[key(26 + digit)] = {digit, 4};
  const std::pair<int, std::pair<int, int>> named[] = {
      {Escape, {0, 5}}, {LControl, {1, 5}}, {LShift, {2, 5}}, {LAlt, {3, 5}}, {Space, {4, 5}},  {Enter, {5, 5}},
      {Backspace, {6, 5}}, {Tab, {7, 5}},   {Left, {8, 5}},   {Right, {9, 5}}, {Up, {0, 6}},    {Down, {1, 6}}};
  for (const auto& entry : named) k[key(entry.first)] = entry.second;
  // Every pad kind shares buttons 0 to 10 on row 0 and codes 100 to 105 on row 1; the lines after
  // override single cells for kinds 1 and 3.
  for (int kind = 1; kind < kControllerKindCount; ++kind) {
    for (int button = 0; button <= 10; ++button) cells[kind][button] = {button, 0};
    for (int code = 100; code <= 105; ++code) cells[kind][code] = {code - 100, 1};
  }
  cells[1][8] = {9, 0};
  cells[1][9] = {10, 0};
  cells[1][104] = {5, 1};
  cells[1][105] = {4, 1};
  cells[3][11] = {11, 0};
  cells[3][12] = {12, 0};
  return cells;
}
}  // namespace

const IconCells& controllerIconCells(int kind) {
  // Built once, on first call.
  static const std::array<IconCells, kControllerKindCount> cells = buildCells();
  static const IconCells none;
  return kind >= 0 && kind < kControllerKindCount ? cells[static_cast<size_t>(kind)] : none;
}

bool hasInputPicture(int kind, InputCode code) {
  const IconCells& cells = controllerIconCells(kind);
  // A plain code needs its own cell; a combination needs the keyboard kind and a non-modifier key
  // at or above kFirstKeyCode that has a cell.
  if (!isCombination(code)) return cells.count(code) != 0;
  int base = keyOfCombination(code);
  return kind == 0 && base >= kFirstKeyCode && !isModifierKey(base) && cells.count(base) != 0;
}

bool isModifierKey(InputCode code) {
  // Right-hand modifiers count too, though only the left-hand ones have cells.
  constexpr int RControl = 41, RShift = 42, RAlt = 43;
  for (int k : {LControl, LShift, LAlt, RControl, RShift, RAlt})
    if (code == key(k)) return true;
  return false;
}

InputAction lookupAction(SaveFile::Options& options, InputCode code) {
  // operator[] on the mutable map creates an empty binding set for a kind that has none, so even a
  // lookup can change the options.
  const auto& buttons = (*options.mutable_control())[controllerKind].buttons();
  auto it = buttons.find(code);
  // -1 means unbound; dispatchAction ignores it.
  return it == buttons.end() ? -1 : it->second;
}

// Returns the lowest code bound to the action, or -1 when the kind or the action has no binding.
InputCode firstCodeFor(const SaveFile::Options& options, int kind, InputAction action) {
  auto kindIt = options.control().find(kind);
  if (kindIt == options.control().end()) return -1;
  InputCode best = -1;
  for (const auto& entry : kindIt->second.buttons())
    if (entry.second == action && (best == -1 || entry.first < best)) best = entry.first;
  return best;
}

bool rebind(SaveFile::Options& options, InputCode code, InputAction action) {
  InputCode old = firstCodeFor(options, controllerKind, action);
  // Codes without a picture are refused before anything changes.
  if (!hasInputPicture(controllerKind, code)) return false;
  // On the keyboard, the binding on kMouseLeft can neither be moved away nor taken over.
  if (controllerKind == 0 && (old == kMouseLeft || code == kMouseLeft)) return false;
  auto* buttons = (*options.mutable_control())[controllerKind].mutable_buttons();
  auto current = buttons->find(code);
  // If code 7 holds B and A is on 5, rebinding A to 7 moves B to 5; if 7 is free, 5 is erased
  // instead, and then 7 gets A.
  if (current != buttons->end()) {
    // When old equals code nothing moves and the binding is rewritten with the same action.
    if (old != -1 && old != code) (*buttons)[old] = current->second;
  } else if (old != -1) {
    buttons->erase(old);
  }
  (*buttons)[code] = action;
  return true;
}
