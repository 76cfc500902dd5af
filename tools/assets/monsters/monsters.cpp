// Writes every monster sheet with its .anim file into assets/imgs/monsters/,
// two sheets at a time, and a review picture of the board monsters standing
// on their cells (OUTDIR/monsters-on-board.png, not part of the game).
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "asset_context.hpp"
#include "monsters/board_review.hpp"
#include "monsters/catalogue.hpp"

namespace {

using namespace monsters;

// In the order the game loads them, then the two loaded before the others.
std::vector<sheets::Sheet> allSheets() {
  return {cursorSheet(),      cursorBackSheet(),     directionSheet(),   directionSignSheet(),
          popSheet(),         dupSheet(),            mathSheet(),        mathSignSheet(),
          nbSheet(),          nbDigitSheet(),        inSheet(),          outSheet(),
          jumpSheet(),        trashSheet(),          swapSheet(),        compSheet(),
          ifSheet(),          magSheet(),            magFormSheet(),     floorSheet(),
          floorDirSheet(),    floorBackgroundSheet(), arrowsMultiSheet(), resetSheet(),
          slotSheet(),        launchSheet(),         stepSheet(),        speedSheet(),
          helpSheet(),        replaySheet(),         keepEditingSheet(), nextLevelSheet(),
          saveGifSheet(),     levelMenuArrowSheet(), levelMenuButtonSheet(), selectGridArrowSheet(), portalSheet(),
          towerSheet(),       stackSheet(),          finalSheet(),       undoSheet(),
          redoSheet(),        menuSheet(),
          mouseSheet()};
}

}  // namespace

void generateMonsterSheets(AssetContext& ctx) {
  const std::vector<sheets::Sheet> all = allSheets();
  const std::string dir = ctx.assetsDir + "/imgs/monsters";
  // Each sheet is drawn on its own; the files do not depend on the order.
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < all.size(); i = next++) sheets::writeSheet(all[i], dir);
  };
  const unsigned helpers = std::max(1u, std::min(2u, std::thread::hardware_concurrency())) - 1;
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
  for (const sheets::Sheet& s : all)
    ctx.pictures.push_back(GeneratedPicture{"imgs/monsters/" + s.name, sheets::textureWidth(s), sheets::textureHeight(s)});
  writeBoardReview(ctx, (std::filesystem::path(ctx.assetsDir).parent_path() / "monsters-on-board.png").string());
}
