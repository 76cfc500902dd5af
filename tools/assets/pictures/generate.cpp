// Draws every static picture of the table into assets/imgs/, on two threads:
// first those that stand alone, then, once the monster sheets exist, those
// that show the monsters.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>
#include <vector>

#include "asset_context.hpp"
#include "draw/kit.hpp"
#include "pictures/picture_table.hpp"
#include "pictures/sheet_creatures.hpp"

namespace {

void drawTable(AssetContext& ctx, bool fromSheets) {
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  std::vector<const PictureSpec*> specs;
  for (const PictureSpec& spec : pictureTable())
    if (spec.fromSheets == fromSheets) specs.push_back(&spec);
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < specs.size(); i = next++) {
      draw::Canvas canvas(specs[i]->width, specs[i]->height);
      specs[i]->paint(canvas);
      canvas.writePng(ctx.assetsDir + "/imgs/" + specs[i]->name + ".png");
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  // Listed in table order whatever thread drew them, so the contact sheet is stable.
  for (const PictureSpec* spec : specs)
    ctx.pictures.push_back(GeneratedPicture{std::string("imgs/") + spec->name, spec->width, spec->height});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  std::cout << "zarbolt-assets: " << specs.size() << (fromSheets ? " pictures of monsters in " : " pictures in ")
            << took.count() << " s (" << cpu << " s of processor time)\n";
}

}  // namespace

void generatePictures(AssetContext& ctx) { drawTable(ctx, false); }

void generateSheetPictures(AssetContext& ctx) {
  setSheetDirectory(ctx.assetsDir + "/imgs/monsters");
  drawTable(ctx, true);
}
