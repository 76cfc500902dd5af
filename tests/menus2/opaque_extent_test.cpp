// How much of a picture covers what lies under it.
#include <gtest/gtest.h>

#include "menus/opaque_extent.hpp"

TEST(OpaqueExtent, RowsAndColumnsThatCoverWhatLiesUnder) {
  sf::Image image;
  image.create(8, 6, sf::Color(255, 255, 255, 255));
  // Rows 0..2 opaque, row 3 nearly opaque, row 4 translucent; columns 0..1 empty.
  for (unsigned x = 0; x < 8; ++x) {
    image.setPixel(x, 3, sf::Color(255, 255, 255, 245));
    image.setPixel(x, 4, sf::Color(255, 255, 255, 100));
  }
  for (unsigned y = 0; y < 6; ++y) {
    image.setPixel(0, y, sf::Color::Transparent);
    image.setPixel(1, y, sf::Color::Transparent);
  }
  // Column 0 is transparent, so no row is fully opaque from the top.
  OpaqueExtent e = measureOpaqueExtent(image);
  EXPECT_EQ(e.opaqueTopRows, 0);
  EXPECT_EQ(e.firstVisibleColumn, 2);
  EXPECT_EQ(e.opaqueFromColumn, 8);

  sf::Image fog;
  fog.create(4, 6, sf::Color::White);
  for (unsigned x = 0; x < 4; ++x) {
    fog.setPixel(x, 3, sf::Color(255, 255, 255, 245));
    fog.setPixel(x, 4, sf::Color(255, 255, 255, 100));
  }
  OpaqueExtent f = measureOpaqueExtent(fog);
  EXPECT_EQ(f.opaqueTopRows, 3);
  EXPECT_EQ(f.coveringTopRows, 4);
  EXPECT_EQ(f.firstVisibleColumn, 0);

  sf::Image panel;
  panel.create(6, 2, sf::Color::White);
  panel.setPixel(2, 1, sf::Color(0, 0, 0, 128));
  EXPECT_EQ(measureOpaqueExtent(panel).opaqueFromColumn, 3);
}

TEST(OpaqueExtent, APanelIsOpaqueInsideTheFrameOfItsRoundedCorners) {
  sf::Image panel;
  panel.create(20, 10, sf::Color::White);
  panel.setPixel(0, 0, sf::Color::Transparent);
  panel.setPixel(18, 8, sf::Color(0, 0, 0, 200));  // one pixel from the right and bottom edges
  EXPECT_EQ(measureOpaqueExtent(panel).opaqueInset, 2);
  sf::Image solid;
  solid.create(5, 5, sf::Color::White);
  EXPECT_EQ(measureOpaqueExtent(solid).opaqueInset, 0);
}
