#pragma once
// Modifier keys (Control, Shift, Alt) act when they are released, and only
// when nothing else was pressed while they were held: Control alone still
// opens the help, while Control with Z is an input of its own.

#include <set>

class KeyChord {
 public:
  void modifierPressed(int code);
  // Any other key or button pressed while a modifier is held.
  void otherPressed() { pending = -1; }
  // The code to act on when this release ends a modifier pressed alone, else -1.
  int modifierReleased(int code);
  // The window lost the keyboard: releases will not come.
  void reset();

 private:
  std::set<int> held;
  int pending = -1;
};
