#include "frame/gif_encoder.hpp"

#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr int kTransparent = 255;
constexpr int kColours = 255;
// Above this mean squared error (summed over red, green and blue) of the
// changed pixels, the frame's colours no longer fit the palette: a new one is
// made from the whole frame. Dithering alone stays well below it.
constexpr double kMaxRemapError = 600.0;
// A pixel whose colour moved by at most this much per channel since it was
// last written stays as shown: the eye does not see it, the file does.
constexpr int kTolerance = 10;
// Half-strength dithering: smooth gradients, and noise that still compresses.
constexpr float kDither = 0.5f;

bool near(uint32_t a, uint32_t b) {
  if (a == b) return true;
  int d = 0;
  for (int k = 0; k < 3; ++k) {
    int x = static_cast<int>((a >> (8 * k)) & 255u) - static_cast<int>((b >> (8 * k)) & 255u);
    d = std::max(d, x < 0 ? -x : x);
  }
  return d <= kTolerance;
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
}  // namespace

struct GifEncoder::Impl {
  int width, height;
  std::vector<uint8_t> bytes;
  GifFileType* gif = nullptr;
  liq_attr* attr = nullptr;
  liq_result* palette = nullptr;
  ColorMapObject* globalMap = nullptr;
  ColorMapObject* currentMap = nullptr;  // the palette in GIF form
  bool currentIsGlobal = false;
  // Per pixel, the colour it had when it was last written: a pixel whose
  // colour stays within kTolerance of it is left as shown.
  std::vector<uint8_t> previous;
  std::vector<uint8_t> indexes;
  std::vector<void*> rows;

  Impl(int w, int h) : width(w), height(h) {
    attr = liq_attr_create();
    liq_set_max_colors(attr, kColours);
    liq_set_speed(attr, 8);
  }
  ~Impl() {
    if (gif) EGifCloseFile(gif, nullptr);
    if (palette) liq_result_destroy(palette);
    if (attr) liq_attr_destroy(attr);
    if (currentMap && currentMap != globalMap) GifFreeMapObject(currentMap);
    if (globalMap) GifFreeMapObject(globalMap);
  }

  liq_image* imageOf(const uint8_t* rgba, const Rect& r) {
    rows.resize(static_cast<size_t>(r.h));
    for (int y = 0; y < r.h; ++y)
      rows[static_cast<size_t>(y)] =
          const_cast<uint8_t*>(rgba + (static_cast<size_t>(r.y + y) * static_cast<size_t>(width) + static_cast<size_t>(r.x)) * 4);
    return liq_image_create_rgba_rows(attr, rows.data(), r.w, r.h, 0);
  }

  // A new palette from the whole frame.
  bool quantize(const uint8_t* rgba) {
    liq_image* whole = imageOf(rgba, {0, 0, width, height});
    if (!whole) return false;
    liq_result* made = nullptr;
    liq_error e = liq_image_quantize(whole, attr, &made);
    liq_image_destroy(whole);
    if (e != LIQ_OK || !made) return false;
    liq_set_dithering_level(made, kDither);
    if (palette) liq_result_destroy(palette);
    palette = made;
    if (currentMap && currentMap != globalMap) GifFreeMapObject(currentMap);
    currentMap = GifMakeMapObject(256, nullptr);
    if (!currentMap) return false;
    const liq_palette* p = liq_get_palette(palette);
    for (int i = 0; i < 256; ++i) {
      GifColorType c{0, 0, 0};
      if (i < static_cast<int>(p->count)) c = {p->entries[i].r, p->entries[i].g, p->entries[i].b};
      currentMap->Colors[i] = c;
    }
    currentIsGlobal = false;
    return true;
  }

  // Indexes of the rectangle in the current palette; the mean squared error
  // of its pixels, or -1 when it fails.
  double remap(const uint8_t* rgba, const Rect& r) {
    liq_image* part = imageOf(rgba, r);
    if (!part) return -1.0;
    indexes.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
    liq_error e = liq_write_remapped_image(palette, part, indexes.data(), indexes.size());
    liq_image_destroy(part);
    if (e != LIQ_OK) return -1.0;
    const liq_palette* p = liq_get_palette(palette);
    double sum = 0.0;
    for (int y = 0; y < r.h; ++y) {
      const uint8_t* in = rgba + (static_cast<size_t>(r.y + y) * static_cast<size_t>(width) + static_cast<size_t>(r.x)) * 4;
      const uint8_t* out = indexes.data() + static_cast<size_t>(y) * static_cast<size_t>(r.w);
      for (int x = 0; x < r.w; ++x, in += 4) {
        const liq_color& c = p->entries[out[x] < p->count ? out[x] : 0];
        const double dr = in[0] - c.r, dg = in[1] - c.g, db = in[2] - c.b;
        sum += dr * dr + dg * dg + db * db;
      }
    }
    return sum / (static_cast<double>(r.w) * r.h);
  }

  Rect changedRect(const uint8_t* rgba) const {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    const uint32_t* now = reinterpret_cast<const uint32_t*>(rgba);
    const uint32_t* before = reinterpret_cast<const uint32_t*>(previous.data());
    for (int y = 0; y < height; ++y) {
      const uint32_t* a = now + static_cast<size_t>(y) * static_cast<size_t>(width);
      const uint32_t* b = before + static_cast<size_t>(y) * static_cast<size_t>(width);
      int first = 0;
      while (first < width && near(a[first], b[first])) ++first;
      if (first == width) continue;
      int last = width - 1;
      while (near(a[last], b[last])) --last;
      x0 = std::min(x0, first);
      x1 = std::max(x1, last);
      y0 = std::min(y0, y);
      y1 = y;
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }

  bool open() {
    int err = 0;
    gif = EGifOpen(&bytes, writeToVector, &err);
    if (!gif) return false;
    EGifSetGifVersion(gif, true);
    globalMap = currentMap;
    currentIsGlobal = true;
    if (EGifPutScreenDesc(gif, width, height, 8, 0, globalMap) == GIF_ERROR) return false;
    // Loop for ever.
    static const GifByteType netscape[] = "NETSCAPE2.0";
    static const GifByteType loop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
           EGifPutExtensionBlock(gif, 11, netscape) != GIF_ERROR &&
           EGifPutExtensionBlock(gif, 3, loop) != GIF_ERROR && EGifPutExtensionTrailer(gif) != GIF_ERROR;
  }

  bool put(const Rect& r, int delay, bool transparency) {
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delay;
    gcb.TransparentColor = transparency ? kTransparent : NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    size_t n = EGifGCBToExtension(&gcb, ext);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) == GIF_ERROR) return false;
    ColorMapObject* local = currentIsGlobal ? nullptr : currentMap;
    if (EGifPutImageDesc(gif, r.x, r.y, r.w, r.h, false, local) == GIF_ERROR) return false;
    for (int y = 0; y < r.h; ++y)
      if (EGifPutLine(gif, indexes.data() + static_cast<size_t>(y) * static_cast<size_t>(r.w), r.w) == GIF_ERROR)
        return false;
    return true;
  }
};

GifEncoder::GifEncoder(int width, int height) : impl_(std::make_unique<Impl>(width, height)) {}
GifEncoder::~GifEncoder() = default;

bool GifEncoder::addFrame(const uint8_t* rgba, int delay) {
  if (!error_.empty()) return false;
  Impl& m = *impl_;
  const size_t size = static_cast<size_t>(m.width) * static_cast<size_t>(m.height) * 4;
  if (frames_ == 0) {
    Rect whole{0, 0, m.width, m.height};
    if (!m.quantize(rgba) || m.remap(rgba, whole) < 0 || !m.open() || !m.put(whole, delay, false)) {
      error_ = "cannot encode the first frame";
      return false;
    }
    ++palettes_;
  } else {
    Rect r = m.changedRect(rgba);
    if (r.empty()) {
      // Nothing moved: one transparent pixel carries the frame's time.
      r = {0, 0, 1, 1};
      m.indexes.assign(1, kTransparent);
    } else {
      double error = m.remap(rgba, r);
      if (error > kMaxRemapError) {
        if (m.quantize(rgba)) ++palettes_;
        error = m.remap(rgba, r);
      }
      if (error < 0.0) {
        error_ = "cannot reduce the colours of a frame";
        return false;
      }
      // Pixels that did not change stay as they are shown.
      for (int y = 0; y < r.h; ++y) {
        const uint32_t* a = reinterpret_cast<const uint32_t*>(rgba) + static_cast<size_t>(r.y + y) * static_cast<size_t>(m.width) + r.x;
        uint32_t* b = reinterpret_cast<uint32_t*>(m.previous.data()) + static_cast<size_t>(r.y + y) * static_cast<size_t>(m.width) + r.x;
        uint8_t* out = m.indexes.data() + static_cast<size_t>(y) * static_cast<size_t>(r.w);
        for (int x = 0; x < r.w; ++x) {
          if (near(a[x], b[x]))
            out[x] = kTransparent;
          else
            b[x] = a[x];
        }
      }
    }
    if (!m.put(r, delay, true)) {
      error_ = "cannot write a frame";
      return false;
    }
  }
  if (frames_ == 0) m.previous.assign(rgba, rgba + size);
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
