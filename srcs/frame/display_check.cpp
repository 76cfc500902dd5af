/*
 * Checks, before any window is made, that DISPLAY is set and that an X connection to it opens; on
 * failure, problem says which of the two failed.
 */
#include "frame/display_check.hpp"

#include <X11/Xlib.h>

#include <cstdlib>

bool displayAvailable(std::string& problem) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    problem = "no display to open the window on (DISPLAY is not set)";
    return false;
  }
  // A null name makes Xlib open the display that DISPLAY names, the one checked above.
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    problem = std::string("the display ") + name + " cannot be opened";
    return false;
  }
  XCloseDisplay(display);
  return true;
}
