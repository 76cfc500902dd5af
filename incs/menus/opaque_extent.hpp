#pragma once
// Where a picture is fully opaque. The software rasterizer pays for every
// pixel it blends: what lies under an opaque part need not be drawn, and the
// opaque part itself can be drawn without blending.

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

struct OpaqueExtent {
  int opaqueTopRows = 0;     // rows from the top in which every pixel is opaque
  // Rows from the top that let at most 6% of what lies under them through
  // (alpha 240 or more): drawn opaque, the difference does not show.
  int coveringTopRows = 0;
  int opaqueFromColumn = 0;  // every column from here on is opaque (the width when none)
  int firstVisibleColumn = 0;  // columns before it are fully transparent
  // The picture is opaque inside a frame this many pixels wide.
  int opaqueInset = 0;
};

OpaqueExtent measureOpaqueExtent(const sf::Image& image);
// Measured once per texture and kept for the run.
const OpaqueExtent& opaqueExtentOf(const sf::Texture& texture);

// A panel whose picture is opaque inside a frame of inset pixels: the inside
// is drawn without blending, the frame blended. The sprite shows its texture
// unscaled.
void drawWithOpaqueInside(sf::RenderTarget& target, const sf::Sprite& sprite, int inset);
