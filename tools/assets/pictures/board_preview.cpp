// Review pictures of the level screen: a floor's background with its tiles
// where the board draws them and the board monsters on a few cells at their
// placement offsets, so that the art can be checked against the projection.
#include <fstream>
#include <string>

#include "draw/kit.hpp"
#include "pictures/board_preview.hpp"
#include "pictures/iso.hpp"

namespace {

struct Placed {
  const char* sheet;
  int column, row;
  double offsetX, offsetY;
};

// Board monsters and their placement offsets.
const Placed kPlaced[] = {
    {"in", 0, 0, -40, -70},   {"out", 6, 3, -42, -65},   {"direction", 1, 0, -80, -80},
    {"jump", 2, 0, -50, -40}, {"dup", 3, 0, -116, -20},  {"if", 4, 0, -60, -20},
    {"pop", 5, 0, -70, -35},  {"math", 6, 0, -52, -100}, {"nb", 0, 2, -65, -25},
    {"swap", 1, 2, -85, -70}, {"comp", 2, 2, -60, -70},  {"mag", 3, 2, -60, -105},
    {"floor", 4, 2, -85, -100},
};

void paintImage(cairo_t* cr, const std::string& path, double x, double y, int w = 0, int h = 0) {
  cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
    draw::Saved keep(cr);
    if (w > 0) {
      cairo_rectangle(cr, x, y, w, h);
      cairo_clip(cr);
    }
    cairo_set_source_surface(cr, img, x, y);
    cairo_paint(cr);
  }
  cairo_surface_destroy(img);
}

}  // namespace

void writeBoardPreview(const std::string& assetsDir, const std::string& floor, const std::string& path) {
  draw::Canvas c(1920, 1080);
  cairo_t* cr = c.cr();
  paintImage(cr, assetsDir + "/imgs/background-" + floor + ".png", 0, 0);
  paintImage(cr, assetsDir + "/imgs/tiles-" + floor + ".png", iso::kTilesX, iso::kTilesY);
  paintImage(cr, assetsDir + "/imgs/selectGrid.png", 145, 890);
  for (const Placed& p : kPlaced) {
    std::ifstream anim(assetsDir + "/imgs/monsters/" + p.sheet + ".anim");
    int w = 0, h = 0;
    if (!(anim >> w >> h) || w <= 0 || h <= 0) continue;
    draw::Point a = iso::anchor(p.column, p.row);
    paintImage(cr, assetsDir + "/imgs/monsters/" + p.sheet + ".png", a.x + p.offsetX, a.y + p.offsetY, w, h);
  }
  c.writePng(path);
}

void writeTitlePreview(const std::string& assetsDir, const std::string& path) {
  draw::Canvas c(1920, 1080);
  cairo_t* cr = c.cr();
  // As the main menu composes its title canvas.
  paintImage(cr, assetsDir + "/imgs/mainMenuBG.png", 0, 0);
  paintImage(cr, assetsDir + "/imgs/mainMenuMonsters.png", 200, 350);
  paintImage(cr, assetsDir + "/imgs/mainMenuTitle.png", 50, 50);
  draw::TextStyle entry;
  entry.size = 80;
  entry.fill = draw::kWhite;
  const char* entries[] = {"Play", "Options", "Credits", "Exit"};
  for (int i = 0; i < 4; ++i) draw::textAt(cr, entry, entries[i], 1500, 400 + 150 * i + 80);
  draw::textAt(cr, entry, "v1.01", 50, 950 + 80);
  c.writePng(path);
}

void writeLevelMenuPreview(const std::string& assetsDir, int scroll, const std::string& path) {
  draw::Canvas c(1920, 1080);
  cairo_t* cr = c.cr();
  // A new save: only row A open, the view on the upper or lower half.
  paintImage(cr, assetsDir + "/imgs/levelMenuLevels.png", 0, -scroll);
  cairo_surface_t* fog = cairo_image_surface_create_from_png((assetsDir + "/imgs/levelMenuFog.png").c_str());
  for (int sheet = 0; sheet < 2; ++sheet) {
    const double drift = sheet == 0 ? 0 : 100;
    for (int bottom = 0; bottom < 2; ++bottom) {
      draw::Saved keep(cr);
      const double y = bottom ? 900 - scroll : -360 - scroll;
      cairo_rectangle(cr, 0, y, 1500, 1383);
      cairo_clip(cr);
      cairo_translate(cr, 0, y);
      if (bottom) {
        cairo_translate(cr, 0, 1383);
        cairo_scale(cr, 1, -1);
      }
      cairo_pattern_t* p = cairo_pattern_create_for_surface(fog);
      cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
      cairo_matrix_t m;
      cairo_matrix_init_translate(&m, drift, 0);
      cairo_pattern_set_matrix(p, &m);
      cairo_set_source(cr, p);
      cairo_paint(cr);
      cairo_pattern_destroy(p);
    }
  }
  cairo_surface_destroy(fog);
  paintImage(cr, assetsDir + "/imgs/levelMenuLight.png", 0, 0);
  c.writePng(path);
}
