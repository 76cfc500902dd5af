/*
 * Reduces a picture to a palette of at most 255 colours with libimagequant and maps pixels to
 * their nearest entry by squared red, green and blue distance. fromPicture builds the palette once
 * from the whole picture; nearest answers repeated lookups from a small cache and falls back to
 * search, a full scan of the entries. Alpha plays no part: colours are made opaque before they are
 * cached.
 */
#include "frame/gif_palette.hpp"

#include <libimagequant.h>

#include <climits>

namespace {
constexpr int kColours = 255;  // the 256th index is the GIF's transparent one

// A pixel's red, green and blue, whatever the machine's byte order.
void channels(uint32_t pixel, int& r, int& g, int& b) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&pixel);
  r = bytes[0], g = bytes[1], b = bytes[2];
}

uint32_t opaque(uint32_t pixel) {
  reinterpret_cast<uint8_t*>(&pixel)[3] = 255;
  return pixel;
}
}  // namespace

std::unique_ptr<GifPalette> GifPalette::fromPicture(liq_attr* attr, const uint8_t* rgba, int width, int height) {
  // The limit is set on the caller's attribute object before each quantization.
  liq_set_max_colors(attr, kColours);
  liq_image* image = liq_image_create_rgba(attr, rgba, width, height, 0);
  if (!image) return nullptr;
  liq_result* made = nullptr;
  liq_error e = liq_image_quantize(image, attr, &made);
  std::unique_ptr<GifPalette> palette;
  if (e == LIQ_OK && made) {
    const liq_palette* p = liq_get_palette(made);
    palette.reset(new GifPalette());
    for (unsigned i = 0; i < p->count && i < kColours; ++i)
      palette->entries_.push_back({p->entries[i].r, p->entries[i].g, p->entries[i].b});
    // A palette without entries is returned as null, like a failed quantization, so a returned
    // palette has at least one entry.
    if (palette->entries_.empty()) palette.reset();
    liq_result_destroy(made);
  }
  liq_image_destroy(image);
  return palette;
}

int GifPalette::distance(uint32_t pixel, int i) const {
  int r, g, b;
  channels(pixel, r, g, b);
  const Rgb& e = entries_[static_cast<size_t>(i)];
  return (r - e.r) * (r - e.r) + (g - e.g) * (g - e.g) + (b - e.b) * (b - e.b);
}

uint8_t GifPalette::search(uint32_t pixel) const {
  int r, g, b;
  channels(pixel, r, g, b);
  // Only a strictly smaller distance replaces the best, so ties keep the lower index.
  int best = 0, bestDistance = INT_MAX;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Rgb& e = entries_[i];
    const int d = (r - e.r) * (r - e.r) + (g - e.g) * (g - e.g) + (b - e.b) * (b - e.b);
    if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
  }
  return static_cast<uint8_t>(best);
}

uint8_t GifPalette::nearest(uint32_t pixel) {
  const uint32_t key = opaque(pixel);
  // The key is multiplied by a fixed odd number and its top kCacheBits bits pick the slot; a
  // colour whose slot holds another colour is searched again and takes the slot over.
  const size_t slot = (key * 2654435761u) >> (32 - kCacheBits);
  if (cachedColour_[slot] != key) {
    cachedColour_[slot] = key;
    cachedIndex_[slot] = search(key);
  }
  return cachedIndex_[slot];
}
