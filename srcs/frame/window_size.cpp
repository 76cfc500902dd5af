/*
 * Chooses the windowed video mode: the saved size, shrunk to fit the desktop, or the whole desktop
 * when no usable size was saved.
 */
#include "frame/window_size.hpp"

#include <algorithm>

sf::VideoMode windowedMode(int savedWidth, int savedHeight, const sf::VideoMode& desktop) {
  // A zero or negative saved dimension means no size was saved, so the window takes the full
  // desktop at 32 bits.
  if (savedWidth <= 0 || savedHeight <= 0) return sf::VideoMode(desktop.width, desktop.height, 32);
  auto fit = [](int saved, unsigned screen) {
    unsigned size = static_cast<unsigned>(saved);
    return screen > 0 ? std::min(size, screen) : size;  // a desktop of unknown size cuts nothing
  };
  return sf::VideoMode(fit(savedWidth, desktop.width), fit(savedHeight, desktop.height), 32);
}
