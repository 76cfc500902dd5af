#include "monsters/board_review.hpp"

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include "asset_context.hpp"
#include "draw/kit.hpp"
#include "frame/anim_format.hpp"
#include "monsters/placement.hpp"

namespace monsters {

namespace {

// Paints frame 0 of the clip (or of the first clip) of a written sheet.
void paintFrame(cairo_t* cr, const std::string& dir, const std::string& name, double x, double y, int clip = 0) {
  const std::string png = dir + "/" + name + ".png";
  cairo_surface_t* sheet = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(sheet) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(sheet);
    return;
  }
  std::ifstream in(dir + "/" + name + ".anim");
  const anim::AnimDescription d = anim::parseAnim(in);
  int column = 0;
  if (!d.isStatic() && clip < int(d.clips.size()) && !d.clips[clip].frames.empty()) column = d.clips[clip].frames[0];
  const int w = d.frameWidth, h = d.frameHeight;
  draw::Saved keep(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, sheet, x - column * w, y - clip * h);
  cairo_paint(cr);
  cairo_surface_destroy(sheet);
}

void diamond(cairo_t* cr, int c, int r) {
  draw::diamondPath(cr, anchorX(c, r), anchorY(c, r), 114, 66);
}

}  // namespace

void writeBoardReview(const AssetContext& ctx, const std::string& path) {
  draw::Canvas canvas(1920, 1080);
  cairo_t* cr = canvas.cr();
  const std::string imgs = ctx.assetsDir + "/imgs";
  const std::string dir = imgs + "/monsters";
  draw::setColor(cr, draw::hex(0x7FD1AE));
  cairo_paint(cr);
  if (std::filesystem::exists(imgs + "/tiles-1F.png")) {
    cairo_surface_t* tiles = cairo_image_surface_create_from_png((imgs + "/tiles-1F.png").c_str());
    cairo_set_source_surface(cr, tiles, 180, 150);
    cairo_paint(cr);
    cairo_surface_destroy(tiles);
  } else {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 7; ++c) {
        diamond(cr, c, r);
        draw::fillOutlined(cr, (r + c) % 2 ? draw::hex(0xD9C7A0) : draw::hex(0xE9D8A6), 2);
      }
  }
  // Cells, front-most last, as the board draws them: row by row, column by column.
  const auto& table = boardPlacements();
  struct Spot {
    int c, r;
  };
  // Every other cell, so that neighbours do not hide each other, in the
  // board's drawing order.
  std::vector<Spot> spots;
  for (int r = 0; r < 4; ++r)
    for (int c = r % 2; c < 7; c += 2) spots.push_back({c, r});
  for (size_t i = 0; i < table.size() && i < spots.size(); ++i) {
    const Placement& p = table[i];
    const Spot s = spots[i];
    const double ax = anchorX(s.c, s.r), ay = anchorY(s.c, s.r);
    if (p.decoration) paintFrame(cr, dir, p.decoration, ax + p.decorationX, ay + p.decorationY);
    paintFrame(cr, dir, p.sheet, ax + p.offsetX, ay + p.offsetY);
    if (p.companion) paintFrame(cr, dir, p.companion, ax + p.companionX, ay + p.companionY, 1);
  }
  // Hit boxes and cell centres on top, to check that each monster covers its cell.
  for (size_t i = 0; i < table.size() && i < spots.size(); ++i) {
    const Placement& p = table[i];
    const Spot s = spots[i];
    const double ax = anchorX(s.c, s.r), ay = anchorY(s.c, s.r);
    if (p.hitW > 0) {
      cairo_rectangle(cr, ax + p.offsetX + p.hitLeft, ay + p.offsetY + p.hitTop, p.hitW, p.hitH);
      draw::stroke(cr, draw::withAlpha(draw::kError, 0.8), 1.5);
    }
    draw::circlePath(cr, ax, ay + 66, 3);
    draw::setColor(cr, draw::kOutline);
    cairo_fill(cr);
  }
  // The fixed actors at their places, and the stack's pile of cans.
  paintFrame(cr, dir, "tower", 210, 60);
  paintFrame(cr, dir, "stack", 1200, 110);
  for (int k = 0; k < 8; ++k) {
    cairo_rectangle(cr, 930 + 50 * k, 178 + 30 * k, 36, 52);
    draw::fillOutlined(cr, draw::hex(0xC9CED6), 2);
  }
  paintFrame(cr, dir, "portal", 900, 223);
  paintFrame(cr, dir, "portal", 290, 211);
  paintFrame(cr, dir, "final", 1550, 550, 3);
  canvas.writePng(path);
}

}  // namespace monsters
