#pragma once
// Pad axes as buttons: triggers and the hat give press and release codes by
// toggling held flags; the second stick turns the mouse wheel; the left stick
// moves the pointer.

#include <SFML/Window/Joystick.hpp>

struct PadAxisFlags {
  bool zPlusHeld = false;
  bool zMinusHeld = false;  // also the R axis
  bool hatRightHeld = false;
  bool hatLeftHeld = false;
  bool hatDownHeld = false;
  bool hatUpHeld = false;
};

struct PadAxisResult {
  int code = -1;       // -1: no code
  bool press = false;  // false: a release
  bool wheel = false;  // the U or V axis pushed far: one wheel step
};

PadAxisResult padAxisMoved(PadAxisFlags& flags, sf::Joystick::Axis axis, float position);

// The left stick, -100..100 per axis, as a pointer move in window pixels.
struct StickMove {
  int x = 0;
  int y = 0;
};
StickMove stickMove(float axisX, float axisY);
