#include "frame/gif_encoder.hpp"

#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "frame/gif_palette.hpp"

namespace {
constexpr int kTransparent = 255;
// Palettes kept for reuse: the seven floors of a dark level and one more.
constexpr size_t kKeptPalettes = 8;
// A palette fits the changed pixels when their mean squared error (summed
// over red, green and blue) stays under this, and few of them are far off:
// a new element in a small corner (the eater's speech) must not come out in
// the nearest wrong colour.
constexpr double kMaxMeanError = 250.0;
// Fewer changed pixels than this are a few stray edge colours: they are
// never worth a new palette by their mean alone.
constexpr long kMeanFromPixels = 1024;
constexpr int kFarError = 80 * 80;
constexpr int kFarShare = 200;  // at most one changed pixel in this many far off,
constexpr long kFarFree = 4;    // besides a few stray ones
// A pixel whose shown colour is within this of its new colour, per channel,
// stays as shown: the eye does not see it, the file does.
constexpr int kTolerance = 6;

bool near(uint32_t a, uint32_t b) {
  if (a == b) return true;
  const auto* x = reinterpret_cast<const uint8_t*>(&a);
  const auto* y = reinterpret_cast<const uint8_t*>(&b);
  for (int k = 0; k < 3; ++k)
    if (std::abs(static_cast<int>(x[k]) - static_cast<int>(y[k])) > kTolerance) return false;
  return true;
}

int writeToVector(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

struct Fit {
  bool fits = false;
  double meanError = 0.0;
};
}  // namespace

struct GifEncoder::Impl {
  int width, height;
  std::vector<uint8_t> bytes;
  GifFileType* gif = nullptr;
  liq_attr* attr = nullptr;
  // Most recently used last.
  std::vector<std::unique_ptr<GifPalette>> kept;
  const GifPalette* global = nullptr;  // the palette of the file's colour table
  // The frame before, as given: the changed rectangle is where it differs.
  std::vector<uint32_t> previous;
  // What a viewer sees now, pixel by pixel.
  std::vector<uint32_t> shown;
  std::vector<uint8_t> indexes;

  Impl(int w, int h) : width(w), height(h) {
    attr = liq_attr_create();
    liq_set_speed(attr, 8);
  }
  ~Impl() {
    if (gif) EGifCloseFile(gif, nullptr);
    if (attr) liq_attr_destroy(attr);
  }

  const uint32_t* row(const uint8_t* rgba, int y) const {
    return reinterpret_cast<const uint32_t*>(rgba) + static_cast<size_t>(y) * static_cast<size_t>(width);
  }

  Rect changedRect(const uint8_t* rgba) const {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
      const uint32_t* a = row(rgba, y);
      const uint32_t* b = previous.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
      if (std::memcmp(a, b, static_cast<size_t>(width) * 4) == 0) continue;
      int first = 0;
      while (a[first] == b[first]) ++first;
      int last = width - 1;
      while (a[last] == b[last]) --last;
      x0 = std::min(x0, first);
      x1 = std::max(x1, last);
      y0 = std::min(y0, y);
      y1 = y;
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }

  // How well a palette shows the pixels that changed in the rectangle.
  Fit fit(GifPalette& palette, const uint8_t* rgba, const Rect& r) const {
    double sum = 0.0;
    long changed = 0, far = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      const uint32_t* a = row(rgba, y);
      const uint32_t* b = previous.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
      for (int x = r.x; x < r.x + r.w; ++x) {
        if (a[x] == b[x]) continue;
        const int d = palette.distance(a[x], palette.nearest(a[x]));
        sum += d;
        far += d > kFarError;
        ++changed;
      }
    }
    Fit f;
    f.meanError = changed ? sum / static_cast<double>(changed) : 0.0;
    f.fits = (f.meanError <= kMaxMeanError || changed < kMeanFromPixels) && far <= kFarFree + changed / kFarShare;
    return f;
  }

  // The kept palette that shows the change best, made anew from the whole
  // frame when none fits; null when the quantizer fails.
  GifPalette* choosePalette(const uint8_t* rgba, const Rect& r, int& made) {
    if (!kept.empty() && fit(*kept.back(), rgba, r).fits) return kept.back().get();
    int best = -1;
    double bestError = 0.0;
    for (int i = static_cast<int>(kept.size()) - 2; i >= 0; --i) {
      Fit f = fit(*kept[static_cast<size_t>(i)], rgba, r);
      if (f.fits && (best < 0 || f.meanError < bestError)) best = i, bestError = f.meanError;
    }
    if (best >= 0) {
      std::rotate(kept.begin() + best, kept.begin() + best + 1, kept.end());
      return kept.back().get();
    }
    std::unique_ptr<GifPalette> fresh = GifPalette::fromPicture(attr, rgba, width, height);
    if (!fresh) return nullptr;
    ++made;
    if (kept.size() == kKeptPalettes) {
      if (kept.front().get() == global) global = nullptr;
      kept.erase(kept.begin());
    }
    kept.push_back(std::move(fresh));
    return kept.back().get();
  }

  static ColorMapObject* mapOf(const GifPalette& palette) {
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    if (!map) return nullptr;
    for (int i = 0; i < 256; ++i) {
      GifColorType c{0, 0, 0};
      if (i < palette.size()) c = {palette.entry(i)[0], palette.entry(i)[1], palette.entry(i)[2]};
      map->Colors[i] = c;
    }
    return map;
  }

  bool open(const GifPalette& palette) {
    int err = 0;
    gif = EGifOpen(&bytes, writeToVector, &err);
    if (!gif) return false;
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = mapOf(palette);
    if (!map) return false;
    const bool described = EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR;
    GifFreeMapObject(map);
    if (!described) return false;
    global = &palette;
    // Loop for ever.
    static const GifByteType netscape[] = "NETSCAPE2.0";
    static const GifByteType loop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
           EGifPutExtensionBlock(gif, 11, netscape) != GIF_ERROR &&
           EGifPutExtensionBlock(gif, 3, loop) != GIF_ERROR && EGifPutExtensionTrailer(gif) != GIF_ERROR;
  }

  // Maps the rectangle: pixels already shown closely enough become
  // transparent, the others are shown from now on. Returns the rectangle of
  // what is written, empty when nothing is.
  Rect mapRect(GifPalette& palette, const uint8_t* rgba, const Rect& r, bool transparency) {
    indexes.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
    int x0 = r.w, y0 = r.h, x1 = -1, y1 = -1;
    for (int y = 0; y < r.h; ++y) {
      const uint32_t* a = row(rgba, r.y + y) + r.x;
      uint32_t* seen = shown.data() + static_cast<size_t>(r.y + y) * static_cast<size_t>(width) + r.x;
      uint8_t* out = indexes.data() + static_cast<size_t>(y) * static_cast<size_t>(r.w);
      for (int x = 0; x < r.w; ++x) {
        const uint8_t i = palette.nearest(a[x]);
        const uint8_t* c = palette.entry(i);
        uint32_t colour = seen[x];
        auto* bytes = reinterpret_cast<uint8_t*>(&colour);
        const bool same = bytes[0] == c[0] && bytes[1] == c[1] && bytes[2] == c[2];
        if (transparency && (same || near(a[x], seen[x]))) {
          out[x] = kTransparent;
          continue;
        }
        bytes[0] = c[0], bytes[1] = c[1], bytes[2] = c[2], bytes[3] = 255;
        seen[x] = colour;
        out[x] = i;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
    if (x1 < 0) return {};
    // Keep only the part that shows something new.
    const Rect written{r.x + x0, r.y + y0, x1 - x0 + 1, y1 - y0 + 1};
    if (written.w != r.w || written.h != r.h) {
      for (int y = 0; y < written.h; ++y)
        std::memmove(indexes.data() + static_cast<size_t>(y) * static_cast<size_t>(written.w),
                     indexes.data() + static_cast<size_t>(y + y0) * static_cast<size_t>(r.w) + x0,
                     static_cast<size_t>(written.w));
      indexes.resize(static_cast<size_t>(written.w) * static_cast<size_t>(written.h));
    }
    return written;
  }

  // A frame's own colour table, when its palette is not the file's: only the
  // colours it uses, so the table is small and the codes short.
  ColorMapObject* localMap(const GifPalette& palette, int& transparent) {
    int local[256];
    std::fill(local, local + 256, -1);
    std::vector<int> used;
    for (uint8_t& i : indexes) {
      if (i == kTransparent) continue;
      if (local[i] < 0) {
        local[i] = static_cast<int>(used.size());
        used.push_back(i);
      }
      i = static_cast<uint8_t>(local[i]);
    }
    transparent = static_cast<int>(used.size());
    int size = 2;
    while (size < transparent + 1) size *= 2;
    for (uint8_t& i : indexes)
      if (i == kTransparent) i = static_cast<uint8_t>(transparent);
    ColorMapObject* map = GifMakeMapObject(size, nullptr);
    if (!map) return nullptr;
    for (int k = 0; k < size; ++k) {
      GifColorType c{0, 0, 0};
      if (k < transparent) {
        const uint8_t* e = palette.entry(used[static_cast<size_t>(k)]);
        c = {e[0], e[1], e[2]};
      }
      map->Colors[k] = c;
    }
    return map;
  }

  bool put(const GifPalette& palette, const Rect& r, int delay, bool transparency) {
    int transparent = kTransparent;
    ColorMapObject* local = &palette == global ? nullptr : localMap(palette, transparent);
    if (&palette != global && !local) return false;
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delay;
    gcb.TransparentColor = transparency ? transparent : NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    size_t n = EGifGCBToExtension(&gcb, ext);
    bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) != GIF_ERROR &&
              EGifPutImageDesc(gif, r.x, r.y, r.w, r.h, false, local) != GIF_ERROR;
    if (local) GifFreeMapObject(local);
    for (int y = 0; ok && y < r.h; ++y)
      ok = EGifPutLine(gif, indexes.data() + static_cast<size_t>(y) * static_cast<size_t>(r.w), r.w) != GIF_ERROR;
    return ok;
  }

  // Nothing new to show: one transparent pixel carries the frame's time.
  bool putNothing(int delay) {
    indexes.assign(1, kTransparent);
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delay;
    gcb.TransparentColor = kTransparent;
    GifByteType ext[4];
    size_t n = EGifGCBToExtension(&gcb, ext);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) != GIF_ERROR &&
           EGifPutImageDesc(gif, 0, 0, 1, 1, false, nullptr) != GIF_ERROR &&
           EGifPutLine(gif, indexes.data(), 1) != GIF_ERROR;
  }
};

GifEncoder::GifEncoder(int width, int height) : impl_(std::make_unique<Impl>(width, height)) {}
GifEncoder::~GifEncoder() = default;

bool GifEncoder::addFrame(const uint8_t* rgba, int delay) {
  if (!error_.empty()) return false;
  Impl& m = *impl_;
  const size_t pixels = static_cast<size_t>(m.width) * static_cast<size_t>(m.height);
  if (frames_ == 0) {
    const Rect whole{0, 0, m.width, m.height};
    m.shown.assign(pixels, 0);
    m.previous.assign(pixels, 0);
    GifPalette* palette = m.choosePalette(rgba, whole, palettes_);
    if (!palette || !m.open(*palette)) {
      error_ = "cannot encode the first frame";
      return false;
    }
    m.mapRect(*palette, rgba, whole, false);
    if (!m.put(*palette, whole, delay, false)) {
      error_ = "cannot write a frame";
      return false;
    }
  } else {
    const Rect changed = m.changedRect(rgba);
    Rect written;
    GifPalette* palette = nullptr;
    if (!changed.empty()) {
      palette = m.choosePalette(rgba, changed, palettes_);
      if (!palette) {
        error_ = "cannot reduce the colours of a frame";
        return false;
      }
      written = m.mapRect(*palette, rgba, changed, true);
    }
    if (written.empty() ? !m.putNothing(delay) : !m.put(*palette, written, delay, true)) {
      error_ = "cannot write a frame";
      return false;
    }
  }
  std::memcpy(m.previous.data(), rgba, pixels * 4);
  ++frames_;
  return true;
}

std::vector<uint8_t> GifEncoder::finish() {
  Impl& m = *impl_;
  if (!error_.empty() || !m.gif) return {};
  int err = 0;
  int result = EGifCloseFile(m.gif, &err);
  m.gif = nullptr;
  if (result == GIF_ERROR) {
    error_ = "cannot end the file";
    return {};
  }
  return std::move(m.bytes);
}
