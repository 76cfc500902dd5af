#include "menus/opaque_extent.hpp"

#include <unordered_map>

namespace {
constexpr int kCoveringAlpha = 240;
}  // namespace

OpaqueExtent measureOpaqueExtent(const sf::Image& image) {
  const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
  const sf::Uint8* px = image.getPixelsPtr();
  auto alpha = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * w + x) * 4 + 3]; };
  OpaqueExtent e;
  e.opaqueTopRows = h;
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
  e.firstVisibleColumn = w;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      if (alpha(x, y) != 255) e.opaqueFromColumn = x + 1;
      if (alpha(x, y) != 0 && x < e.firstVisibleColumn) e.firstVisibleColumn = x;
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
