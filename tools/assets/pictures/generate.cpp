// Draws every static picture of the table into assets/imgs/.
#include "asset_context.hpp"
#include "draw/kit.hpp"
#include "pictures/picture_table.hpp"

void generatePictures(AssetContext& ctx) {
  for (const PictureSpec& spec : pictureTable()) {
    draw::Canvas canvas(spec.width, spec.height);
    spec.paint(canvas);
    draw::savePicture(ctx, canvas, std::string("imgs/") + spec.name);
  }
}
