#pragma once
// Turns a sequence of same-size RGBA pictures into an animated GIF that loops
// for ever. Colours are reduced to at most 255 palette entries (libimagequant,
// no dithering, so a still area keeps its bytes from frame to frame); the
// 256th index is transparent. After the first frame only the rectangle that
// changed is written, and inside it every pixel the viewer already sees
// closely enough is left transparent, so a board where little moves costs
// little. Palettes are kept (a few, the least recently used dropped) and one
// is made again from the whole frame only when the colours fit none of them:
// floors that take turns on screen reuse their palettes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GifEncoder {
 public:
  GifEncoder(int width, int height);
  ~GifEncoder();
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  // One frame: width x height x 4 bytes, shown for delay hundredths of a second.
  // False (and an error()) when the frame cannot be encoded.
  bool addFrame(const uint8_t* rgba, int delayCentiseconds);
  // Ends the stream; the bytes of the whole file, empty after an error.
  std::vector<uint8_t> finish();

  int frames() const { return frames_; }
  // How many palettes were made (a palette used again is not counted).
  int palettes() const { return palettes_; }
  const std::string& error() const { return error_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int frames_ = 0;
  int palettes_ = 0;
  std::string error_;
};
