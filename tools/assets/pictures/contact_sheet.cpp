// The review sheet: every generated picture and monster sheet, scaled into a
// cell of a grid over a checkerboard (so transparency shows), with its name
// and real size.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "asset_context.hpp"
#include "draw/kit.hpp"

namespace {

// An eight-column grid of 330 x 260 cells; each cell loses 10 pixels of padding on every side and
// a 40-pixel label strip, which leaves a 310 x 200 picture area.
constexpr int kColumns = 8;
constexpr int kCellW = 330, kCellH = 260, kLabelH = 40, kPad = 10;

// Clips to the area and paints it the darker grey, then adds 12-pixel light squares every 24
// pixels, shifted by 12 on odd rows so the two shades alternate. Saved undoes the clip on return.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  draw::Saved keep(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  draw::setColor(cr, draw::hex(0xD8D8E0));
  cairo_paint(cr);
  draw::setColor(cr, draw::hex(0xF4F4F8));
  for (double yy = y; yy < y + h; yy += 12)
    for (double xx = x + (int((yy - y) / 12) % 2) * 12; xx < x + w; xx += 24) cairo_rectangle(cr, xx, yy, 12, 12);
  cairo_fill(cr);
}

}  // namespace

void writeContactSheet(const AssetContext& ctx, const std::string& path) {
  const int count = int(ctx.pictures.size());
  // Rounds up, with at least one row, so an empty list still gives a 2640 x 260 sheet; 17 pictures
  // give (17 + 7) / 8 = 3 rows.
  const int rows = std::max(1, (count + kColumns - 1) / kColumns);
  draw::Canvas sheet(kColumns * kCellW, rows * kCellH);
  cairo_t* cr = sheet.cr();
  draw::setColor(cr, draw::hex(0x24203A));
  cairo_paint(cr);
  draw::TextStyle label;
  label.size = 17;
  label.fill = draw::kWhite;
  for (int i = 0; i < count; ++i) {
    const GeneratedPicture& p = ctx.pictures[i];
    // Picture 9 lands in column 1 of row 1, so its area starts at x 340, y 270.
    const double x = (i % kColumns) * kCellW + kPad, y = (i / kColumns) * kCellH + kPad;
    const double w = kCellW - 2 * kPad, h = kCellH - 2 * kPad - kLabelH;
    checkerboard(cr, x, y, w, h);
    cairo_surface_t* img = cairo_image_surface_create_from_png((ctx.assetsDir + "/" + p.name + ".png").c_str());
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
      const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
      // The largest scale that fits both sides, capped at 2.5: a 1920 x 1080 picture gets
      // min(0.161, 0.185) = 0.161, and a 50 x 50 icon gets 2.5 rather than 4.
      const double s = std::min({w / iw, h / ih, 2.5});
      draw::Saved keep(cr);
      // Centres the scaled picture in its area.
      cairo_translate(cr, x + (w - iw * s) / 2, y + (h - ih * s) / 2);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
    } else {
      // An unreadable file leaves its cell with only the checkerboard and the labels, and the
      // sheet goes on.
      std::cerr << "zarbolt-assets: contact sheet cannot read " << p.name << "\n";
    }
    // Cairo returns a surface even when loading fails, so it is released on both paths.
    cairo_surface_destroy(img);
    // If the name has no '/', rfind gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name; "imgs/foo" becomes "foo".
    std::string name = p.name.substr(p.name.rfind('/') + 1);
    draw::textAt(cr, label, name, x, y + h + 18);
    draw::TextStyle small = label;
    small.size = 14;
    small.fill = draw::hex(0xB9B2D8);
    // Shows the size recorded for the picture, not the size of the PNG read from disk.
    draw::textAt(cr, small, std::to_string(p.width) + " x " + std::to_string(p.height), x, y + h + 36);
  }
  sheet.writePng(path);
}
