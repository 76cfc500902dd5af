// Copies the game's six fonts and their licences into assets/fonts/.
// The fonts are free (SIL Open Font License) and installed by
// scripts/setup.d/20-fonts.sh (npm) and Debian's fonts-noto-core.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "asset_context.hpp"

namespace fs = std::filesystem;

namespace {

// Where scripts/setup.d/20-fonts.sh puts the npm fonts.
const char* const kNpmFontDir = "/usr/local/share/zarbolt/fonts-npm";
const char* const kDebianNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
const char* const kDebianNotoLicence = "/usr/share/doc/fonts-noto-core/copyright";

struct FontSource {
  std::string font;     // installed font file
  std::string licence;  // installed licence text
  const char* name;     // file name the game loads
  const char* licenceName;
};

void copyOrDie(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec) || fs::file_size(from, ec) == 0) {
    std::cerr << "zarbolt-assets: missing font file " << from.string()
              << " (run scripts/setup.sh to install the fonts)\n";
    std::exit(1);
  }
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::cerr << "zarbolt-assets: cannot copy " << from.string() << " to " << to.string() << ": "
              << ec.message() << "\n";
    std::exit(1);
  }
}

}  // namespace

void copyFonts(AssetContext& ctx) {
  const std::string npm = kNpmFontDir;
  // The CJK fonts are TrueType files although the game asks for ".otf":
  // the font loader reads the format from the data, not from the extension.
  const FontSource sources[] = {
      {npm + "/dosis/Dosis_700Bold.ttf", npm + "/dosis/OFL.txt", "Dosis-Bold.ttf", "Dosis-OFL.txt"},
      {npm + "/oswald/Oswald_700Bold.ttf", npm + "/oswald/OFL.txt", "Oswald-Bold.ttf", "Oswald-OFL.txt"},
      {npm + "/kalam/Kalam_400Regular.ttf", npm + "/kalam/OFL.txt", "Kalam-Regular.ttf", "Kalam-OFL.txt"},
      {kDebianNotoSans, kDebianNotoLicence, "NotoSans-Bold.ttf", "NotoSans-OFL.txt"},
      {npm + "/noto-sans-sc/NotoSansSC_700Bold.ttf", npm + "/noto-sans-sc/OFL.txt", "NotoSansSC-Bold.otf",
       "NotoSansSC-OFL.txt"},
      {npm + "/noto-sans-jp/NotoSansJP_700Bold.ttf", npm + "/noto-sans-jp/OFL.txt", "NotoSansJP-Bold.otf",
       "NotoSansJP-OFL.txt"},
  };
  const fs::path dir = fs::path(ctx.assetsDir) / "fonts";
  for (const FontSource& s : sources) {
    copyOrDie(s.font, dir / s.name);
    copyOrDie(s.licence, dir / s.licenceName);
  }
}
