/*
 * Reports a modifier only when pressed and released with no second modifier joining; pending holds
 * that candidate, -1 when none.
 */
#include "menus/key_chord.hpp"

void KeyChord::modifierPressed(int code) {
  if (held.empty())
    pending = code;
  else if (code != pending)
    pending = -1;  // two modifiers together are no lone press
  held.insert(code);
}

int KeyChord::modifierReleased(int code) {
  held.erase(code);
  if (code != pending) return -1;
  pending = -1;
  return code;
}

void KeyChord::reset() {
  held.clear();
  pending = -1;
}
