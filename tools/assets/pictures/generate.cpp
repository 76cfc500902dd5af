// Draws every static picture of the table into assets/imgs/.
#include <chrono>
#include <iostream>

#include "asset_context.hpp"
#include "draw/kit.hpp"
#include "pictures/picture_table.hpp"

void generatePictures(AssetContext& ctx) {
  const auto start = std::chrono::steady_clock::now();
  for (const PictureSpec& spec : pictureTable()) {
    draw::Canvas canvas(spec.width, spec.height);
    spec.paint(canvas);
    draw::savePicture(ctx, canvas, std::string("imgs/") + spec.name);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::cout << "zarbolt-assets: " << pictureTable().size() << " pictures in " << took.count() << " s\n";
}
