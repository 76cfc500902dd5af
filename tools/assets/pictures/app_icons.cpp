// The game's icon at the sizes of the desktop's icon theme, drawn from the
// same vector drawing as the window icon. They sit beside the assets tree
// (OUTDIR/icons/NxN.png), since only the installed desktop entry uses them.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "asset_context.hpp"
#include "pictures/painters.hpp"

const std::vector<int>& appIconSizes() {
  static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

void writeAppIcons(const std::string& outDir) {
  const std::filesystem::path dir = std::filesystem::path(outDir) / "icons";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "zarbolt-assets: cannot create " << dir.string() << ": " << ec.message() << "\n";
    std::exit(1);
  }
  for (int size : appIconSizes()) {
    draw::Canvas canvas(size, size);
    paintIcon(canvas);
    const std::string side = std::to_string(size);
    canvas.writePng((dir / (side + "x" + side + ".png")).string());
  }
}
