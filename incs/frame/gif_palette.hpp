#pragma once
// A palette of at most 255 colours for the frames of a GIF, made by
// libimagequant from a whole picture. Colours are mapped to their nearest
// entry without dithering, through a cache: the same colour always gets the
// same index, so what does not change on screen stays the same bytes, and a
// picture that comes back (a floor shown again) costs no new search.

#include <cstdint>
#include <memory>
#include <vector>

struct liq_attr;

class GifPalette {
 public:
  // Pixels are RGBA bytes; a colour is read as the 32-bit word in memory.
  static std::unique_ptr<GifPalette> fromPicture(liq_attr* attr, const uint8_t* rgba, int width, int height);

  int size() const { return static_cast<int>(entries_.size()); }
  // Red, green and blue of entry i.
  const uint8_t* entry(int i) const { return &entries_[static_cast<size_t>(i)].r; }
  uint8_t nearest(uint32_t pixel);
  // Squared distance (summed over red, green and blue) of a pixel to an entry.
  int distance(uint32_t pixel, int i) const;

 private:
  struct Rgb {
    uint8_t r, g, b;
  };
  uint8_t search(uint32_t pixel) const;

  std::vector<Rgb> entries_;
  // Direct-mapped: a colour's slot holds the colour (alpha forced on, so an
  // empty slot never matches) and its entry.
  static constexpr int kCacheBits = 17;
  std::vector<uint32_t> cachedColour_ = std::vector<uint32_t>(size_t{1} << kCacheBits, 0);
  std::vector<uint8_t> cachedIndex_ = std::vector<uint8_t>(size_t{1} << kCacheBits, 0);
};
