#pragma once
// A key pressed while Control, Shift or Alt is held is an input of its own:
// its code is the key's code plus one flag per modifier held. Only keyboard
// keys combine; mouse buttons and pad inputs never carry these flags.

constexpr int kComboControl = 1 << 8;
constexpr int kComboShift = 1 << 9;
constexpr int kComboAlt = 1 << 10;
constexpr int kComboModifiers = kComboControl | kComboShift | kComboAlt;
constexpr int kFirstKeyCode = 3;  // codes below are mouse buttons

constexpr int combinationCode(int modifiers, int keyCode) { return (modifiers & kComboModifiers) | keyCode; }
constexpr bool isCombination(int code) { return code > 0 && (code & kComboModifiers) != 0; }
constexpr int keyOfCombination(int code) { return code & ~kComboModifiers; }
constexpr int modifiersOfCombination(int code) { return code & kComboModifiers; }
