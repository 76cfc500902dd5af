#pragma once
// A cairo ARGB32 picture and its deterministic PNG file.

#include <cairo.h>

#include <string>

struct AssetContext;

namespace draw {

class Canvas {
 public:
  Canvas(int width, int height);  // fully transparent
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes the PNG; the bytes depend only on the pixels (no time stamp).
  // Ends the program with a message when the file cannot be written.
  void writePng(const std::string& path) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Writes the canvas to ctx.assetsDir + "/" + name + ".png" (name like
// "imgs/can" or "imgs/monsters/pop") and lists it in ctx.pictures.
void savePicture(AssetContext& ctx, const Canvas& canvas, const std::string& name);

// Saves cairo's state on construction and restores it on destruction.
class Saved {
 public:
  explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~Saved() { cairo_restore(cr_); }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

 private:
  cairo_t* cr_;
};

}  // namespace draw
