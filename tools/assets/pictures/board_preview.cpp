// Review pictures of the level screen: a floor's background with its tiles
// where the board draws them and the board monsters on a few cells at their
// placement offsets, so that the art can be checked against the projection.
#include <cmath>
#include <fstream>
#include <string>

#include "draw/kit.hpp"
#include "pictures/board_preview.hpp"
#include "pictures/iso.hpp"

namespace {

// One board monster for the preview: its sheet name, the cell it stands on, and the offset from
// that cell's anchor to the picture's top-left corner.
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

// A picture that cannot be loaded is simply not drawn, so a preview still comes out when some
// pictures are missing. The surface is destroyed whether or not it loaded.
void paintImage(cairo_t* cr, const std::string& path, double x, double y, int w = 0, int h = 0) {
  cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
    draw::Saved keep(cr);
    // Given a width, drawing is clipped to a w x h box at (x, y); for sprite sheets this shows
    // only the first frame. h is used only when w is positive.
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
  // The tiles go at the same offset that paintTiles subtracts, so they line up with the grid the
  // background was drawn for.
  paintImage(cr, assetsDir + "/imgs/tiles-" + floor + ".png", iso::kTilesX, iso::kTilesY);
  paintImage(cr, assetsDir + "/imgs/selectGrid.png", 145, 890);
  for (const Placed& p : kPlaced) {
    // The first two numbers of the .anim file are taken as the frame's width and height; a monster
    // is skipped when its file is missing or either value is not positive.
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
  // Entries are 150 pixels apart, with baselines passed from y 480 down.
  for (int i = 0; i < 4; ++i) draw::textAt(cr, entry, entries[i], 1500, 400 + 150 * i + 80);
  draw::textAt(cr, entry, "v1.01", 50, 950 + 80);
  c.writePng(path);
}

void writeLevelMenuPreview(const std::string& assetsDir, int scroll, bool dark, const std::string& path) {
  draw::Canvas c(1920, 1080);
  cairo_t* cr = c.cr();
  // A new save: only row A open, the view on the upper or lower half.
  paintImage(cr, assetsDir + "/imgs/levelMenuLevels.png", 0, -scroll);
  if (dark) {
    // The dark world tints the map (255, 170, 170) and the fog black.
    draw::Saved keep(cr);
    cairo_rectangle(cr, 0, 0, 1166, 1080);
    cairo_clip(cr);
    // Multiplying by (1, 170/255, 170/255) keeps red and scales green and blue by 2/3, only within
    // the left 1166 pixels.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, 1, 170 / 255.0, 170 / 255.0);
    cairo_paint(cr);
  }
  // The fog picture is loaded once and used for four draws: two layers, the second shifted 100
  // pixels, each shown at the top and the bottom of the view.
  cairo_surface_t* fog = cairo_image_surface_create_from_png((assetsDir + "/imgs/levelMenuFog.png").c_str());
  for (int sheet = 0; sheet < 2; ++sheet) {
    const double drift = sheet == 0 ? 0 : 100;
    for (int bottom = 0; bottom < 2; ++bottom) {
      draw::Saved keep(cr);
      const double y = bottom ? 900 - scroll : -360 - scroll;
      cairo_rectangle(cr, 0, y, 1500, 1383);
      cairo_clip(cr);
      cairo_translate(cr, 0, y);
      // The bottom fog is mirrored: after moving down by the 1383-pixel height, the -1 vertical
      // scale flips it inside the same box.
      if (bottom) {
        cairo_translate(cr, 0, 1383);
        cairo_scale(cr, 1, -1);
      }
      cairo_pattern_t* p = cairo_pattern_create_for_surface(fog);
      // The fog repeats sideways, so the 100-pixel shift of the second layer leaves no gap.
      cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
      cairo_matrix_t m;
      cairo_matrix_init_translate(&m, drift, 0);
      cairo_pattern_set_matrix(p, &m);
      // On the dark world the fog's alpha serves as a mask for solid black, which turns it into
      // dark fog.
      if (dark) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_mask(cr, p);
      } else {
        cairo_set_source(cr, p);
        cairo_paint(cr);
      }
      cairo_pattern_destroy(p);
    }
  }
  cairo_surface_destroy(fog);
  paintImage(cr, assetsDir + (dark ? "/imgs/levelMenuDark.png" : "/imgs/levelMenuLight.png"), 0, 0);
  c.writePng(path);
}

namespace {

// The game's CustomWindow rebuild: fill cells, edges and corners from the
// three 64 x 64 cells of "customWindow".
void customWindow(cairo_t* cr, const std::string& assetsDir, double px, double py, int w, int h) {
  cairo_surface_t* cells = cairo_image_surface_create_from_png((assetsDir + "/imgs/customWindow.png").c_str());
  // cell draws one 64 x 64 cell of the three-cell strip with its centre at (x, y), rotated by the
  // given degrees: the clip keeps one cell, and shifting the source left by index x 64 picks which
  // one.
  auto cell = [&](int index, double x, double y, double degrees) {
    draw::Saved keep(cr);
    cairo_translate(cr, px + x, py + y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_rectangle(cr, -32, -32, 64, 64);
    cairo_clip(cr);
    cairo_set_source_surface(cr, cells, -32 - index * 64, -32);
    cairo_paint(cr);
  };
  // The fill cells cover the inside in 64-pixel steps, one cell in from each border.
  for (int y = 64; y < h - 64; y += 64)
    for (int x = 64; x < w - 64; x += 64) cell(2, x + 32, y + 32, 0);
  // Edge cells along the top and bottom, centred from 96 onward; with w = 1100 their centres run
  // 96 to 1056. The bottom ones are turned 180 degrees.
  for (int x = 96; x < w - 32; x += 64) {
    cell(1, x, 32, 0);
    cell(1, x, h - 32, 180);
  }
  // The right and left edges use the same cell turned 90 and 270 degrees.
  for (int y = 96; y < h - 32; y += 64) {
    cell(1, w - 32, y, 90);
    cell(1, 32, y, 270);
  }
  // The corner cell goes in each corner, turned a further 90 degrees clockwise at each step round
  // the window.
  cell(0, 32, 32, 0);
  cell(0, w - 32, 32, 90);
  cell(0, w - 32, h - 32, 180);
  cell(0, 32, h - 32, 270);
  cairo_surface_destroy(cells);
}

// can draws a can picture with its value centred on it; the picture is loaded a second time only
// to measure it.
void can(cairo_t* cr, const std::string& assetsDir, const std::string& name, double x, double y, int value, double size) {
  paintImage(cr, assetsDir + "/imgs/" + name + ".png", x, y);
  cairo_surface_t* img = cairo_image_surface_create_from_png((assetsDir + "/imgs/" + name + ".png").c_str());
  const double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
  cairo_surface_destroy(img);
  draw::TextStyle t;
  t.size = size;
  t.fill = draw::hex(0x000000);
  draw::textCentered(cr, t, std::to_string(value), x + w / 2, y + h / 2);
}

}  // namespace

void writeLevelPreview(const std::string& assetsDir, const std::string& path) {
  draw::Canvas c(1920, 1080);
  cairo_t* cr = c.cr();
  paintImage(cr, assetsDir + "/imgs/background-3F.png", 0, 0);
  paintImage(cr, assetsDir + "/imgs/tiles-3F.png", iso::kTilesX, iso::kTilesY);
  // magY placed as for row 1, from the corner formula (515 - 114 r, 140 + 66 r).
  paintImage(cr, assetsDir + "/imgs/magY.png", 515 - 114 * 1, 140 + 66 * 1);
  paintImage(cr, assetsDir + "/imgs/selectGrid.png", 145, 890);
  const char* icons[] = {"In", "Out", "Floor", "Direction", "Jump", "Dup", "If", "Pop", "Empty"};
  for (int i = 0; i < 9; ++i) paintImage(cr, assetsDir + "/imgs/select" + icons[i] + ".png", 179 + 102 * i, 910);
  // Six cans stepping down-right by (50, 30), with values -20, -3, 14, 31, 48 and 65.
  for (int k = 0; k < 6; ++k) can(cr, assetsDir, "can", 930 + 50 * k, 178 + 30 * k, k * 17 - 20, 24);
  paintImage(cr, assetsDir + "/imgs/scoreBoard.png", 1450, 520);
  draw::TextStyle white;
  white.fill = draw::kWhite;
  white.size = 40;
  draw::textAt(cr, white, "+4", 1450 + 22, 520 + 40);
  white.size = 35;
  draw::textAt(cr, white, "Squared can", 1450 + 85 + 120, 520 + 42, 0.5);
  white.font = "Oswald-Bold";
  white.size = 50;
  const char* counters[] = {"07", "18", "42"};
  for (int k = 0; k < 3; ++k) draw::textAt(cr, white, counters[k], 1450 + 55, 520 + 90 + 95 * k + 50, 0.5);
  can(cr, assetsDir, "canScoreBoard", 1605, 610, -42, 100);
  // A column of five cans 60 pixels apart, valued 0, 3, 6, 9 and 12.
  for (int k = 0; k < 5; ++k) can(cr, assetsDir, "can", 1825, 520 + 60 * k, 3 * k, 24);
  // A help page over the board.
  customWindow(cr, assetsDir, 200, 450, 1100, 300);
  draw::TextStyle text;
  text.fill = draw::kWhite;
  text.size = 40;
  draw::textAt(cr, text, "Send me every can of the tower,", 200 + 550, 450 + 25 + 40, 0.5);
  draw::textAt(cr, text, "but only the positive ones!", 200 + 550, 450 + 75 + 40, 0.5);
  c.writePng(path);
}

void writeVictoryPreview(const std::string& assetsDir, const std::string& path) {
  draw::Canvas c(1920, 1080);
  cairo_t* cr = c.cr();
  paintImage(cr, assetsDir + "/imgs/background-B2F.png", 0, 0);
  paintImage(cr, assetsDir + "/imgs/tiles-B2F.png", iso::kTilesX, iso::kTilesY);
  paintImage(cr, assetsDir + "/imgs/victoryScreen.png", 301, 151);
  draw::TextStyle t;
  t.fill = draw::kWhite;
  t.size = 80;
  draw::textAt(cr, t, "Well done!", 301 + 659, 151 + 10 + 80, 0.5);
  t.font = "Oswald-Bold";
  t.size = 30;
  const char* headings[] = {"Monsters", "Tiles", "Moves"};
  for (int k = 0; k < 3; ++k) draw::textAt(cr, t, headings[k], 301 + 80 + 405 * k + 161, 151 + 170 + 30, 0.5);
  t.font = "Dosis-Bold";
  t.size = 60;
  draw::textAt(cr, t, "Keep editing", 450, 805 + 60);
  draw::textAt(cr, t, "Next level", 1485 - 25, 805 + 60, 1);
  // Three charts of 16 bars, each 19 pixels wide, standing on y 539; heights run from 20% to 100%
  // of 148.75 pixels, so bar 0 of chart 0 is 0.2 x 148.75 = 29.75 tall. All bars are added to one
  // path and filled white once.
  for (int k = 0; k < 3; ++k)
    for (int b = 0; b < 16; ++b) {
      const double hgt = 175 * 0.85 * (0.2 + 0.8 * std::abs(std::sin(b * 0.7 + k)));
      cairo_rectangle(cr, 391 + 407 * k + b * 19, 539 - hgt, 19, hgt);
    }
  draw::setColor(cr, draw::kWhite);
  cairo_fill(cr);
  c.writePng(path);
}

void writeIconsPreview(const std::string& assetsDir, const std::string& path) {
  const char* names[] = {"In", "Out", "Floor", "Direction", "Jump", "Dup", "If", "Pop", "Math", "Nb", "Swap",
                         "Comp", "Mag", "Cursor", "Tower", "Stack", "Empty", "DirectionUp", "DirectionLeft",
                         "DirectionDown", "DirectionRight"};
  // An 11 x 2 grid of 170-pixel cells for the 21 icons.
  draw::Canvas c(11 * 170, 2 * 170);
  cairo_t* cr = c.cr();
  draw::setColor(cr, draw::hex(0x3A3156));
  cairo_paint(cr);
  for (int i = 0; i < 21; ++i) {
    draw::Saved keep(cr);
    // Icon i goes to column i % 11 and row i / 11, 9 pixels in from the cell corner, and is shown
    // at twice its size.
    cairo_translate(cr, (i % 11) * 170 + 9, (i / 11) * 170 + 9);
    cairo_scale(cr, 2, 2);
    cairo_surface_t* img = cairo_image_surface_create_from_png((assetsDir + "/imgs/select" + names[i] + ".png").c_str());
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(img);
  }
  c.writePng(path);
}
