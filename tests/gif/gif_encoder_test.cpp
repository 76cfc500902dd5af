// The GIF writer: what goes in comes back out of giflib with the same size,
// frames, times and looping, and the colours close to the originals, also
// when only part of a frame changes or the colours change completely.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "frame/gif_encoder.hpp"
#include "gif_decode.hpp"

namespace {
constexpr int kW = 64, kH = 48;

struct Picture {
  std::vector<uint8_t> rgba = std::vector<uint8_t>(static_cast<size_t>(kW) * kH * 4, 255);
  void fill(int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * kW + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
      }
  }
};

DecodedGif roundTrip(const std::vector<uint8_t>& bytes) {
  char path[] = "/tmp/gif-encoder-XXXXXX";
  int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  FILE* f = fdopen(fd, "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  DecodedGif gif = decodeGif(path);
  std::remove(path);
  return gif;
}

int colourAt(const DecodedGif& gif, int frame, int x, int y, int channel) {
  return gif.frames[static_cast<size_t>(frame)][(static_cast<size_t>(y) * kW + x) * 3 + channel];
}
}  // namespace

TEST(GifEncoder, FramesTimesAndLoopingComeBack) {
  GifEncoder encoder(kW, kH);
  Picture p;
  p.fill(0, 0, kW, kH, 40, 90, 200);
  ASSERT_TRUE(encoder.addFrame(p.rgba.data(), 4));
  // A square moves across; the rest stays.
  for (int i = 0; i < 5; ++i) {
    Picture q = p;
    q.fill(5 + i * 8, 10, 10, 10, 250, 200, 30);
    ASSERT_TRUE(encoder.addFrame(q.rgba.data(), 4));
  }
  // Nothing moves at all.
  Picture q = p;
  q.fill(45, 10, 10, 10, 250, 200, 30);
  ASSERT_TRUE(encoder.addFrame(q.rgba.data(), 104));
  std::vector<uint8_t> bytes = encoder.finish();
  ASSERT_FALSE(bytes.empty());

  DecodedGif gif = roundTrip(bytes);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, kW);
  EXPECT_EQ(gif.height, kH);
  EXPECT_TRUE(gif.loopsForever);
  ASSERT_EQ(gif.frames.size(), 7u);
  EXPECT_EQ(gif.totalCentiseconds(), 6 * 4 + 104);
  // The square has left its first place: the background shows again there.
  EXPECT_NEAR(colourAt(gif, 6, 8, 12, 0), 40, 12);
  EXPECT_NEAR(colourAt(gif, 6, 8, 12, 2), 200, 12);
  EXPECT_NEAR(colourAt(gif, 6, 50, 15, 0), 250, 12);
  EXPECT_NEAR(colourAt(gif, 6, 50, 15, 1), 200, 12);
  EXPECT_NEAR(colourAt(gif, 2, 18, 15, 0), 250, 12);
}

TEST(GifEncoder, NewColoursGetAPaletteOfTheirOwn) {
  // A first frame of blues only, then a frame of reds and greens: the reds
  // must come out red, not the nearest blue.
  GifEncoder encoder(kW, kH);
  Picture blue;
  for (int x = 0; x < kW; ++x) blue.fill(x, 0, 1, kH, 0, 0, static_cast<uint8_t>(100 + x * 2));
  ASSERT_TRUE(encoder.addFrame(blue.rgba.data(), 4));
  Picture warm;
  for (int x = 0; x < kW; ++x) warm.fill(x, 0, 1, kH, static_cast<uint8_t>(120 + x * 2), static_cast<uint8_t>(x * 3), 0);
  ASSERT_TRUE(encoder.addFrame(warm.rgba.data(), 4));
  DecodedGif gif = roundTrip(encoder.finish());
  ASSERT_TRUE(gif.ok);
  ASSERT_EQ(gif.frames.size(), 2u);
  EXPECT_EQ(encoder.palettes(), 2);
  for (int x : {0, 20, 40, 63}) {
    EXPECT_NEAR(colourAt(gif, 1, x, 20, 0), 120 + x * 2, 16) << x;
    EXPECT_NEAR(colourAt(gif, 1, x, 20, 2), 0, 16) << x;
  }
}

TEST(GifEncoder, PicturesTakingTurnsReuseTheirPalettesAndStillAreasCostNothing) {
  // Two floors in turn, each its own colours: two palettes for the whole GIF.
  Picture cool, warm;
  for (int x = 0; x < kW; ++x) {
    cool.fill(x, 0, 1, kH, 0, static_cast<uint8_t>(x * 2), static_cast<uint8_t>(100 + x * 2));
    warm.fill(x, 0, 1, kH, static_cast<uint8_t>(120 + x * 2), static_cast<uint8_t>(x * 3), 0);
  }
  GifEncoder encoder(kW, kH);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(encoder.addFrame((i % 2 ? warm : cool).rgba.data(), 4));
  const size_t turns = encoder.finish().size();
  EXPECT_EQ(encoder.palettes(), 2);

  // The same picture again and again: each later frame is a few bytes.
  GifEncoder still(kW, kH);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(still.addFrame(cool.rgba.data(), 4));
  std::vector<uint8_t> bytes = still.finish();
  GifEncoder once(kW, kH);
  ASSERT_TRUE(once.addFrame(cool.rgba.data(), 4));
  EXPECT_LT(bytes.size(), once.finish().size() + 8 * 40);
  EXPECT_GT(turns, bytes.size());
  DecodedGif gif = roundTrip(bytes);
  ASSERT_TRUE(gif.ok);
  ASSERT_EQ(gif.frames.size(), 8u);
  EXPECT_EQ(gif.frames.front(), gif.frames.back());
}
