// zarbolt-assets OUTDIR: writes the game's whole assets/ tree into OUTDIR/assets.
#include <filesystem>
#include <iostream>

#include "asset_context.hpp"
#include "draw/text.hpp"
#include "pictures/board_preview.hpp"

int main(int argc, char** argv) {
  // A wrong argument count exits with 2. Directory failures below exit with 1.
  if (argc != 2) {
    std::cerr << "usage: zarbolt-assets OUTDIR\n";
    return 2;
  }
  AssetContext ctx;
  ctx.assetsDir = (std::filesystem::path(argv[1]) / "assets").string();
  std::error_code ec;
  // create_directories also makes assets/ and imgs/. With an error code it reports failures
  // instead of throwing.
  for (const char* sub : {"imgs/monsters", "fonts", "sounds", "musics"}) {
    std::filesystem::create_directories(std::filesystem::path(ctx.assetsDir) / sub, ec);
    if (ec) {
      std::cerr << "zarbolt-assets: cannot create " << ctx.assetsDir << "/" << sub << ": " << ec.message() << "\n";
      return 1;
    }
  }
  // The fonts have to be in place before any generator below draws text. setFontDirectory only
  // records the path.
  copyFonts(ctx);
  // Pictures draw their texts with the game's own fonts, copied just above.
  draw::setFontDirectory(ctx.assetsDir + "/fonts");
  generatePictures(ctx);
  generateMonsterSheets(ctx);
  generateSheetPictures(ctx);
  generateAudio(ctx);
  // This call and the previews below get OUTDIR itself, so their files are written beside assets/,
  // not inside it.
  writeAppIcons(argv[1]);
  writeContactSheet(ctx, (std::filesystem::path(argv[1]) / "contact-sheet.png").string());
  writeTitlePreview(ctx.assetsDir, (std::filesystem::path(argv[1]) / "title-preview.png").string());
  writeLevelMenuPreview(ctx.assetsDir, 0, false, (std::filesystem::path(argv[1]) / "level-menu-preview.png").string());
  // The same preview is rendered twice, with different arguments, into separate files.
  writeLevelMenuPreview(ctx.assetsDir, 810, true, (std::filesystem::path(argv[1]) / "level-menu-dark-preview.png").string());
  writeLevelPreview(ctx.assetsDir, (std::filesystem::path(argv[1]) / "level-preview.png").string());
  writeVictoryPreview(ctx.assetsDir, (std::filesystem::path(argv[1]) / "victory-preview.png").string());
  writeIconsPreview(ctx.assetsDir, (std::filesystem::path(argv[1]) / "icons-preview.png").string());
  // Two floors on the level screen, for reviewing the art against the board.
  for (const char* floor : {"1F", "B2F"})
    writeBoardPreview(ctx.assetsDir, floor, (std::filesystem::path(argv[1]) / (std::string("board-preview-") + floor + ".png")).string());
  return 0;
}
