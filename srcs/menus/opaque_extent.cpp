/*
 * Measures how much of a texture's edge is opaque and uses that to draw a sprite more cheaply.
 * measureOpaqueExtent scans the RGBA pixels once per question. opaqueExtentOf keeps one result per
 * texture address. drawWithOpaqueInside cuts the sprite into four alpha-blended border strips and
 * an inner rectangle drawn with no blending, which is only correct when the inset comes from such
 * a measurement.
 */
#include "menus/opaque_extent.hpp"

#include <algorithm>
#include <unordered_map>

namespace {
constexpr int kCoveringAlpha = 240;
}  // namespace

OpaqueExtent measureOpaqueExtent(const sf::Image& image) {
  const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
  const sf::Uint8* px = image.getPixelsPtr();
  // Pixels are stored row by row with four bytes each, and byte 3 is alpha.
  auto alpha = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * w + x) * 4 + 3]; };
  OpaqueExtent e;
  e.opaqueTopRows = h;
  // Stops at the first row holding any pixel that is not fully opaque; if no such row exists,
  // every row counts and the field keeps h.
  for (int y = 0; y < h && e.opaqueTopRows == h; ++y)
    for (int x = 0; x < w; ++x)
      if (alpha(x, y) != 255) {
        e.opaqueTopRows = y;
        break;
      }
  e.coveringTopRows = h;
  for (int y = 0; y < h && e.coveringTopRows == h; ++y)
    for (int x = 0; x < w; ++x)
      if (alpha(x, y) < kCoveringAlpha) {
        e.coveringTopRows = y;
        break;
      }
  e.opaqueFromColumn = 0;
  // firstVisibleColumn stays w when every pixel is fully transparent.
  e.firstVisibleColumn = w;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      // The last column holding a non-opaque pixel decides the result, so every column from
      // opaqueFromColumn to the right edge is fully opaque.
      if (alpha(x, y) != 255) e.opaqueFromColumn = x + 1;
      if (alpha(x, y) != 0 && x < e.firstVisibleColumn) e.firstVisibleColumn = x;
    }
  e.opaqueInset = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (alpha(x, y) != 255) {
        // A pixel's distance to the nearest edge: in a 10x10 image whose only transparent pixels
        // lie on the border, each has distance 0, giving an inset of 1. The inner 8x8 square can
        // then be drawn without blending.
        int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
        e.opaqueInset = std::max(e.opaqueInset, edge + 1);
      }
  return e;
}

// The catalogue keeps its textures for the whole run, so a texture's address
// names its picture.
const OpaqueExtent& opaqueExtentOf(const sf::Texture& texture) {
  static std::unordered_map<const sf::Texture*, OpaqueExtent> measured;
  auto it = measured.find(&texture);
  if (it == measured.end()) it = measured.emplace(&texture, measureOpaqueExtent(texture.copyToImage())).first;
  return it->second;
}

void drawWithOpaqueInside(sf::RenderTarget& target, const sf::Sprite& sprite, int inset) {
  const sf::IntRect r = sprite.getTextureRect();
  // Any tint alpha, scale or rotation would break the pixel-for-pixel cut into pieces, and so
  // would an inset that leaves no inner rectangle; such sprites are drawn whole.
  if (sprite.getColor().a != 255 || inset < 0 || 2 * inset >= r.width || 2 * inset >= r.height ||
      sprite.getScale() != sf::Vector2f(1.f, 1.f) || sprite.getRotation() != 0.f) {
    target.draw(sprite);
    return;
  }
  // The pieces are placed from the sprite's top-left corner with their own origin at zero, so they
  // land where the whole sprite would.
  const sf::Vector2f at = sprite.getPosition() - sprite.getOrigin();
  auto part = [&](int x, int y, int w, int h, sf::BlendMode blend) {
    if (w <= 0 || h <= 0) return;
    sf::Sprite piece(sprite);
    piece.setOrigin(0.f, 0.f);
    piece.setTextureRect({r.left + x, r.top + y, w, h});
    piece.setPosition(at.x + static_cast<float>(x), at.y + static_cast<float>(y));
    target.draw(piece, sf::RenderStates(blend));
  };
  // For a 100x60 rect with inset 8: top and bottom strips are 100x8, the side strips 8x44 at x 0
  // and 92, and the inner rectangle is 84x44 at (8,8).
  part(0, 0, r.width, inset, sf::BlendAlpha);
  part(0, r.height - inset, r.width, inset, sf::BlendAlpha);
  part(0, inset, inset, r.height - 2 * inset, sf::BlendAlpha);
  part(r.width - inset, inset, inset, r.height - 2 * inset, sf::BlendAlpha);
  // BlendNone copies the pixels as they are; this is exact only because the measured inner area is
  // fully opaque.
  part(inset, inset, r.width - 2 * inset, r.height - 2 * inset, sf::BlendNone);
}
