/*
 * Wraps one cairo ARGB32 image surface and its drawing context, and writes them out as PNG files.
 * The constructor makes the surface and context and sets the round joins, round caps and
 * antialiasing every picture uses. savePicture writes the file under the asset directory and
 * records its name and size in the context's picture list. Any cairo failure here prints a message
 * and ends the program.
 */
#include "draw/canvas.hpp"

#include <cstdlib>
#include <iostream>

#include "asset_context.hpp"

namespace draw {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  // A surface that failed to be created leaves the context made from it in an error state as well,
  // so this one check covers both allocations.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    std::cerr << "zarbolt-assets: cannot create a " << width << " x " << height << " canvas\n";
    std::exit(1);
  }
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// The context holds a reference to the surface, so it is released first.
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::writePng(const std::string& path) const {
  // Flushing pushes any pending drawing into the image memory before the PNG writer reads it.
  cairo_surface_flush(surface_);
  // cairo's PNG writer stores no time chunk, so equal pixels give equal bytes.
  cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::cerr << "zarbolt-assets: cannot write " << path << ": " << cairo_status_to_string(status) << "\n";
    std::exit(1);
  }
}

// The recorded width and height come from the canvas itself, so the list always matches the pixels
// written.
void savePicture(AssetContext& ctx, const Canvas& canvas, const std::string& name) {
  canvas.writePng(ctx.assetsDir + "/" + name + ".png");
  ctx.pictures.push_back(GeneratedPicture{name, canvas.width(), canvas.height()});
}

}  // namespace draw
