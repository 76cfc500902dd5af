/*
 * Draws a board monster as a picture built from sprite sheets, each sheet a PNG with a text .anim
 * file beside it in the directory set by setSheetDirectory. layersOf lists a kind's sheets with
 * their offsets and clip rows. findFrame reads the frame size and column from the .anim and caches
 * the PNG. drawSheetCreature stacks the layers on a scratch canvas, finds the box of visible
 * pixels, and paints that box scaled into the caller's rectangle. The directory must be set before
 * drawing, because each path is built from it when the call is made.
 */
#include "pictures/sheet_creatures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "draw/kit.hpp"

namespace {

// A function-local static, so the directory exists before any caller touches it, whatever the
// order of static initialisation.
std::string& sheetDirectory() {
  static std::string dir;
  return dir;
}

struct Layer {
  const char* sheet;
  double dx, dy;  // offset from the cell's anchor
  int clip;       // texture row shown (a companion's clip is its attribute)
};

// Placement offsets of the board monsters and of their companions.
std::vector<Layer> layersOf(IconKind kind) {
  // Layers are painted in list order, so each later entry covers the earlier ones. Kinds not
  // listed give an empty list, and drawSheetCreature then draws nothing.
  switch (kind) {
    case IconKind::In: return {{"in", -40, -70, 0}};
    case IconKind::Out: return {{"out", -42, -65, 0}};
    case IconKind::Floor: return {{"floorBackground", -35, -72, 0}, {"floor", -85, -100, 0}, {"floorDir", 41, -100, 0}};
    case IconKind::Direction: return {{"direction", -80, -80, 0}, {"directionSign", -30, -30, 0}};
    case IconKind::Jump: return {{"jump", -50, -40, 0}};
    case IconKind::Dup: return {{"dup", -116, -20, 0}};
    case IconKind::If: return {{"if", -60, -20, 0}};
    case IconKind::Pop: return {{"pop", -70, -35, 0}};
    case IconKind::Math: return {{"math", -52, -100, 0}, {"mathSign", -7, -100, 0}};
    case IconKind::Nb: return {{"nb", -65, -25, 0}, {"nbDigit", 2, 12, 7}};
    case IconKind::Swap: return {{"swap", -85, -70, 0}};
    case IconKind::Comp: return {{"comp", -60, -70, 0}};
    case IconKind::Mag: return {{"mag", -60, -105, 0}, {"magForm", -57, -60, 0}};
    case IconKind::Cursor: return {{"cursor", 0, 0, 0}};
    case IconKind::Tower: return {{"tower", 0, 0, 0}};
    case IconKind::Stack: return {{"stack", 0, 0, 0}};
    default: return {};
  }
}

struct Frame {
  cairo_surface_t* sheet = nullptr;  // owned by the cache
  int x = 0, y = 0, w = 0, h = 0;
};

// Frame size from the first line of the .anim, and the first frame of a clip.
bool findFrame(const std::string& name, int clip, Frame& out) {
  // Each sheet is read once; the cache frees them at exit.
  struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<cairo_surface_t, SurfaceFree>> sheets;
  std::ifstream anim(sheetDirectory() + "/" + name + ".anim");
  double duration = 0;
  // The first line holds width, height and duration. A zero or negative size refuses the sheet
  // before the PNG is opened.
  if (!(anim >> out.w >> out.h >> duration) || out.w <= 0 || out.h <= 0) return false;
  std::string line;
  // Consumes the rest of that first line, so clip row 0 is the next line read.
  std::getline(anim, line);
  int column = 0;
  // Stops after the clip's own row. A negative duration skips every row, which leaves column 0
  // and, below, row 0. For example, clip 7 with h 40 gives y 280, and a clip line "a -1 5" gives
  // column 5, so x is 5 × w.
  for (int row = 0; duration >= 0 && row <= clip && std::getline(anim, line); ++row) {
    if (row < clip) continue;
    std::istringstream words(line);
    std::string clipName;
    words >> clipName;
    for (int n; words >> n;)
      if (n >= 0) {
        column = n;
        break;
      }
  }
  out.x = column * out.w;
  out.y = duration >= 0 ? clip * out.h : 0;
  // Only the cache needs the lock. The .anim is read without it, because each call opens its own
  // stream.
  std::lock_guard<std::mutex> hold(lock);
  auto it = sheets.find(name);
  if (it == sheets.end()) {
    cairo_surface_t* s = cairo_image_surface_create_from_png((sheetDirectory() + "/" + name + ".png").c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return false;
    }
    // The unique_ptr with SurfaceFree destroys each cached surface when the map is destroyed at
    // exit.
    it = sheets.emplace(name, std::unique_ptr<cairo_surface_t, SurfaceFree>(s)).first;
  }
  out.sheet = it->second.get();
  // The frame must lie inside the sheet. When it does not, the sheet stays cached but the layer is
  // refused.
  return out.x + out.w <= cairo_image_surface_get_width(out.sheet) &&
         out.y + out.h <= cairo_image_surface_get_height(out.sheet);
}

}  // namespace

void setSheetDirectory(const std::string& dir) { sheetDirectory() = dir; }

bool drawSheetCreature(cairo_t* cr, IconKind kind, double cx, double cy, double maxW, double maxH, bool mirrored) {
  const std::vector<Layer> layers = layersOf(kind);
  if (layers.empty()) return false;
  // Compose the layers at their offsets on a scratch canvas.
  constexpr int kSize = 600, kOrigin = 300;
  draw::Canvas scratch(kSize, kSize);
  for (const Layer& l : layers) {
    Frame f;
    if (!findFrame(l.sheet, l.clip, f)) return false;
    cairo_t* s = scratch.cr();
    cairo_save(s);
    // The clip keeps one frame cell. Shifting the source by −f.x and −f.y puts that cell at the
    // layer's spot. For example, dx −85 with f.x 300 sets the source at −85, so sheet x 300 lands
    // at canvas x 215.
    cairo_rectangle(s, kOrigin + l.dx, kOrigin + l.dy, f.w, f.h);
    cairo_clip(s);
    cairo_set_source_surface(s, f.sheet, kOrigin + l.dx - f.x, kOrigin + l.dy - f.y);
    cairo_paint(s);
    cairo_restore(s);
  }
  // The visible part: pixels that are not (almost) transparent.
  cairo_surface_flush(scratch.surface());
  const unsigned char* data = cairo_image_surface_get_data(scratch.surface());
  const int stride = cairo_image_surface_get_stride(scratch.surface());
  int x0 = kSize, y0 = kSize, x1 = -1, y1 = -1;
  for (int y = 0; y < kSize; ++y) {
    const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < kSize; ++x)
      if ((row[x] >> 24) > 24) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  // If no pixel passed the test, x1 stays −1 and nothing is drawn.
  if (x1 < x0) return false;
  const double bw = x1 - x0 + 1, bh = y1 - y0 + 1;
  // The box is scaled to fit both limits. For example, a 120×80 box in 60×60 gives min(0.5, 0.75)
  // = 0.5.
  const double scale = std::min(maxW / bw, maxH / bh);
  draw::Saved keep(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, mirrored ? -scale : scale, scale);
  // The transforms apply in reverse order. The box centre moves to the origin, is scaled (a
  // negative x scale mirrors it about that centre), and then lands on (cx, cy).
  cairo_translate(cr, -(x0 + bw / 2), -(y0 + bh / 2));
  cairo_set_source_surface(cr, scratch.surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  return true;
}
