/*
 * Loads fonts by name through FreeType into cairo font faces, caches them, and draws or measures
 * text with them. font() looks in the directory set by setFontDirectory, then a system font, then
 * cairo's built-in sans-serif face. The drawing functions select the face and size with hinting
 * off inside a save/restore, then fill the text path, optionally over a wider outline stroke.
 */
#include "draw/text.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>

#include "draw/shapes.hpp"

namespace draw {

namespace {

const char* const kFallbackFont = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";

// The directory is an empty string until setFontDirectory is called, and font() skips the
// directory lookup while it is empty.
std::string& fontDirectory() {
  static std::string dir;
  return dir;
}

FT_Library library() {
  // FreeType is set up once on first use, and a failed setup leaves a null library that makes
  // every loadFace return null.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

cairo_font_face_t* loadFace(const std::string& path) {
  FT_Library lib = library();
  if (!lib) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return nullptr;
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  // Only the key's address matters to cairo, so one static key serves every face.
  static const cairo_user_data_key_t key{};
  // The FreeType face lives as long as the cairo face.
  cairo_font_face_set_user_data(cf, &key, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
  return cf;
}

void selectFont(cairo_t* cr, const TextStyle& s) {
  // Hinting and metric hinting are switched off so glyph shapes and advances come out the same at
  // any size and position.
  cairo_set_font_face(cr, font(s.font));
  cairo_set_font_size(cr, s.size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

void paintText(cairo_t* cr, const TextStyle& s, const std::string& text, double x, double baseline) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, baseline);
  cairo_text_path(cr, text.c_str());
  if (s.outlineWidth > 0) {
    // The stroke is twice the outline width because the fill drawn on top covers its inner half.
    cairo_set_line_width(cr, s.outlineWidth * 2);
    setColor(cr, s.outline);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, s.fill);
  cairo_fill(cr);
}

}  // namespace

void setFontDirectory(const std::string& dir) { fontDirectory() = dir; }

cairo_font_face_t* font(const std::string& name) {
  // Pictures may be drawn on several threads; faces are loaded once, under a lock.
  static std::mutex lock;
  std::lock_guard<std::mutex> hold(lock);
  static std::map<std::string, cairo_font_face_t*> cache;
  auto it = cache.find(name);
  // Each name is looked up once. A name that fell back is cached with its fallback face, so the
  // warning prints once per name.
  if (it != cache.end()) return it->second;
  cairo_font_face_t* face = nullptr;
  // The .ttf file is tried before the .otf one, and the first file that loads wins.
  for (const char* ext : {".ttf", ".otf"}) {
    std::string path = fontDirectory() + "/" + name + ext;
    if (!fontDirectory().empty() && std::filesystem::exists(path)) face = loadFace(path);
    if (face) break;
  }
  if (!face) {
    std::cerr << "zarbolt-assets: font " << name << " not found, using Noto Sans Bold\n";
    face = loadFace(kFallbackFont);
  }
  // The built-in face is the last resort, so font() always returns a face.
  if (!face) face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cache[name] = face;
  return face;
}

TextBox measure(cairo_t* cr, const TextStyle& s, const std::string& text) {
  // Save and restore keep the font settings used for measuring off the caller's context.
  cairo_save(cr);
  selectFont(cr, s);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_restore(cr);
  return TextBox{e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance};
}

void textCentered(cairo_t* cr, const TextStyle& s, const std::string& text, double cx, double cy) {
  cairo_save(cr);
  selectFont(cr, s);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // The pen is moved so the ink box is centred. With width 20 and x_bearing 1 at cx 38, the pen is
  // at 27 and the ink runs from 28 to 48. With height 16 and y_bearing −15 at cy 50, the baseline
  // is 57 and the ink runs from 42 to 58.
  paintText(cr, s, text, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_restore(cr);
}

void textAt(cairo_t* cr, const TextStyle& s, const std::string& text, double x, double baseline, double align) {
  cairo_save(cr);
  selectFont(cr, s);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Alignment uses the advance, not the ink width. An advance of 40 with align 0.5 puts the pen 20
  // px left of x.
  paintText(cr, s, text, x - e.x_advance * align, baseline);
  cairo_restore(cr);
}

}  // namespace draw
