#pragma once
// Shared by the parts of the asset generator: where to write, and the list of
// everything written (for the contact sheet and the size checks).

#include <string>
#include <vector>

struct GeneratedPicture {
  std::string name;  // path below assets/, without extension, e.g. "imgs/can"
  int width = 0;
  int height = 0;
};

struct AssetContext {
  std::string assetsDir;  // OUTDIR/assets
  std::vector<GeneratedPicture> pictures;
};

// Each part writes its files below ctx.assetsDir, deterministically.
void generatePictures(AssetContext& ctx);      // assets/imgs/*.png
void generateMonsterSheets(AssetContext& ctx); // assets/imgs/monsters/*.png and *.anim
void generateSheetPictures(AssetContext& ctx);  // assets/imgs/ pictures that show the monster sheets
void generateAudio(AssetContext& ctx);         // assets/sounds/*.ogg, assets/musics/*.ogg
void copyFonts(AssetContext& ctx);             // assets/fonts/*
void writeContactSheet(const AssetContext& ctx, const std::string& path);
// The game's icon at the desktop icon theme's sizes, as OUTDIR/icons/NxN.png.
const std::vector<int>& appIconSizes();
void writeAppIcons(const std::string& outDir);
