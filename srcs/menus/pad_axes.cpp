/*
 * Turns joystick axis moves into button-like events and turns stick positions into steps. Triggers
 * and hat axes toggle a held flag stored in the caller's PadAxisFlags, so a move past a threshold
 * reports a press and the move back reports a release of the same code. The U and V axes only
 * report a wheel flag.
 */
#include "menus/pad_axes.hpp"

namespace {
PadAxisResult toggled(bool& flag, int code) {
  // Reports a press when the flag becomes held and a release when it becomes free.
  flag = !flag;
  PadAxisResult r;
  r.code = code;
  r.press = flag;
  return r;
}
}  // namespace

PadAxisResult padAxisMoved(PadAxisFlags& f, sf::Joystick::Axis axis, float position) {
  PadAxisResult result;
  switch (axis) {
    case sf::Joystick::Z:
      // The Z axis carries two directions: beyond +5 it gives code 100 and beyond -5 it gives code
      // 101, each released on the way back.
      if ((position > 5 && !f.zPlusHeld) || (position < 5 && f.zPlusHeld)) result = toggled(f.zPlusHeld, 100);
      if ((position < -5 && !f.zMinusHeld) || (position > -5 && f.zMinusHeld)) result = toggled(f.zMinusHeld, 101);
      break;
    case sf::Joystick::R:
      // The R axis drives the same flag and code as Z's negative side, with a threshold of 0.
      if ((position > 0 && !f.zMinusHeld) || (position < 0 && f.zMinusHeld)) result = toggled(f.zMinusHeld, 101);
      break;
    case sf::Joystick::U:
    case sf::Joystick::V:
      result.wheel = position > 70 || position < -70;
      break;
    case sf::Joystick::PovX:
      // A positive position holds right (code 102); a return to 0 releases whichever side is held.
      // The Y hat works the same way with down (105) and up (104).
      if (position > 0 || (position == 0 && f.hatRightHeld))
        result = toggled(f.hatRightHeld, 102);
      else if (position < 0 || (position == 0 && f.hatLeftHeld))
        result = toggled(f.hatLeftHeld, 103);
      break;
    case sf::Joystick::PovY:
      if (position > 0 || (position == 0 && f.hatDownHeld))
        result = toggled(f.hatDownHeld, 105);
      else if (position < 0 || (position == 0 && f.hatUpHeld))
        result = toggled(f.hatUpHeld, 104);
      break;
    default:
      break;
  }
  return result;
}

StickMove stickMove(float axisX, float axisY) {
  int x = static_cast<int>(axisX);
  int y = static_cast<int>(axisY);
  if (x >= -34 && x <= 29) x = 0;  // the dead zone is not symmetric
  if (y >= -29 && y <= 29) y = 0;
  // Integer division truncates toward zero: an axis value of 50 gives 4, -100 gives -8, and
  // anything inside the dead zone gives 0.
  return {x / 12, y / 12};
}
