// The windowed size from the saved options, cut to the desktop.
#include <gtest/gtest.h>

#include "frame/window_size.hpp"

namespace {
TEST(WindowSize, TheSavedSizeIsCutToTheDesktop) {
  struct Case {
    int x, y;
    unsigned desktopWidth, desktopHeight;
    unsigned width, height;
  };
  const Case cases[] = {
      {1280, 720, 1920, 1080, 1280, 720},      // fits
      {1920, 1080, 1920, 1080, 1920, 1080},    // exactly the screen
      {16384, 16384, 1920, 1080, 1920, 1080},  // far larger than the screen
      {2560, 720, 1920, 1080, 1920, 720},      // too wide only
      {800, 4000, 1920, 1080, 800, 1080},      // too tall only
      {0, 0, 1920, 1080, 1920, 1080},          // no size saved: the desktop's
      {1280, 720, 0, 0, 1280, 720},            // a desktop of unknown size
  };
  for (const Case& c : cases) {
    sf::VideoMode mode = windowedMode(c.x, c.y, sf::VideoMode(c.desktopWidth, c.desktopHeight, 24));
    EXPECT_EQ(mode.width, c.width) << c.x << " x " << c.y;
    EXPECT_EQ(mode.height, c.height) << c.x << " x " << c.y;
    EXPECT_EQ(mode.bitsPerPixel, 32u);
  }
}
}  // namespace
