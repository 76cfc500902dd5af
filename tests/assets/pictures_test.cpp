// The static pictures of assets/imgs/: every name the game loads exists with
// the size its layout needs, loads as a texture, and the pictures that must
// line up with the game's geometry do so.
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kImgs = fs::path(ZARBOLT_BINARY_DIR) / "assets" / "imgs";

struct Expected {
  const char* name;
  int width, height;  // 0 when the layout does not fix the size
};

// Every picture the game loads from assets/imgs/ (the six loaded first, the
// 53 of the loading screen, the window icon), with the sizes the game's
// layout relies on.
const std::vector<Expected> kPictures = {
    {"mainMenuBG", 1920, 1080}, {"mainMenuMonsters", 0, 0}, {"mainMenuTitle", 0, 0},
    {"controllerKeyboard", 500, 350},
    {"background-1F", 1920, 1080}, {"background-2F", 1920, 1080}, {"background-3F", 1920, 1080},
    {"background-4F", 1920, 1080}, {"background-B1F", 1920, 1080}, {"background-B2F", 1920, 1080},
    {"background-B3F", 1920, 1080},
    {"tiles-1F", 1227, 721}, {"tiles-2F", 1227, 721}, {"tiles-3F", 1227, 721}, {"tiles-4F", 1227, 721},
    {"tiles-B1F", 1227, 721}, {"tiles-B2F", 1227, 721}, {"tiles-B3F", 1227, 721},
    {"tiles-shadow", 176, 122}, {"selectDirection", 76, 76}, {"customWindow", 192, 64},
    {"controllerXbox360", 650, 100}, {"controllerXboxOne", 650, 100}, {"controllerSteam", 650, 100},
    {"controllerSwitch", 650, 100}, {"controllerPS4", 650, 100},
    {"selectGrid", 961, 116},
    {"selectIn", 76, 76}, {"selectOut", 76, 76}, {"selectMath", 76, 76}, {"selectPop", 76, 76},
    {"selectDup", 76, 76}, {"selectNb", 76, 76}, {"selectJump", 76, 76}, {"selectSwap", 76, 76},
    {"selectComp", 76, 76}, {"selectIf", 76, 76}, {"selectMag", 76, 76}, {"selectFloor", 76, 76},
    {"selectCursor", 76, 76}, {"selectTower", 76, 76}, {"selectStack", 76, 76}, {"selectEmpty", 76, 76},
    {"selectDirectionUp", 76, 76}, {"selectDirectionLeft", 76, 76}, {"selectDirectionDown", 76, 76},
    {"selectDirectionRight", 76, 76},
    {"can", 36, 52}, {"canScoreBoard", 155, 227}, {"scoreBoard", 364, 348},
    {"magX", 551, 324}, {"magY", 901, 530},
    {"levelMenuLight", 1920, 1080}, {"levelMenuDark", 1920, 1080}, {"levelMenuLevels", 1166, 1890},
    {"levelMenuFog", 1500, 1383}, {"victoryScreen", 1318, 778},
    {"icon", 64, 64},
};

fs::path pathOf(const std::string& name) { return kImgs / (name + ".png"); }

// Width and height from the PNG's IHDR chunk, without decoding the picture.
bool pngSize(const fs::path& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature, signature + 8, head) || std::string(head + 12, head + 16) != "IHDR") return false;
  auto be32 = [&](int at) {
    return int(std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8 |
               std::uint32_t(head[at + 3]));
  };
  width = be32(16);
  height = be32(20);
  return true;
}

sf::Image load(const std::string& name) {
  sf::Image image;
  EXPECT_TRUE(image.loadFromFile(pathOf(name).string())) << name;
  return image;
}

}  // namespace

TEST(Pictures, EveryPictureExistsWithItsSize) {
  EXPECT_EQ(kPictures.size(), 4u + 53u + 1u);
  for (const Expected& e : kPictures) {
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(pathOf(e.name), w, h)) << e.name << " is missing or not a PNG";
    if (e.width > 0) {
      EXPECT_EQ(w, e.width) << e.name;
      EXPECT_EQ(h, e.height) << e.name;
    } else {
      EXPECT_GT(w, 0) << e.name;
      EXPECT_GT(h, 0) << e.name;
    }
  }
}

TEST(Pictures, EveryPictureLoadsAsATexture) {
  // One context for the whole test keeps the X connection open: a virtual X
  // server that loses its last client resets and refuses the next one.
  sf::Context keepDisplay;
  for (const Expected& e : kPictures) {
    sf::Texture texture;
    EXPECT_TRUE(texture.loadFromFile(pathOf(e.name).string())) << e.name;
  }
}

TEST(Pictures, TilesCoverEveryCellOfTheProjection) {
  // Each cell's diamond, around its centre, is covered by a tile on every
  // floor; the picture is drawn at (180, 150).
  for (const char* floor : {"1F", "2F", "3F", "4F", "B1F", "B2F", "B3F"}) {
    sf::Image tiles = load(std::string("tiles-") + floor);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 7; ++c) {
        const double cx = (c - r) * 114 + 612 - 180, cy = (c + r) * 66 + 145 + 66 - 150;
        for (auto [dx, dy] : {std::pair{0.0, 0.0}, {-70.0, 0.0}, {70.0, 0.0}, {0.0, -40.0}, {0.0, 40.0}}) {
          sf::Color px = tiles.getPixel(unsigned(std::lround(cx + dx)), unsigned(std::lround(cy + dy)));
          EXPECT_EQ(px.a, 255) << floor << " cell " << c << "," << r << " at offset " << dx << "," << dy;
        }
      }
  }
}

TEST(Pictures, TilesSeparateAlongTheCellBorders) {
  // Between two neighbouring cells runs a dark seam (outline and side), so a
  // picture moved off the projection by a few pixels shows here.
  auto luminance = [](sf::Color c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; };
  for (const char* floor : {"1F", "2F", "3F", "4F", "B1F", "B2F", "B3F"}) {
    sf::Image tiles = load(std::string("tiles-") + floor);
    auto at = [&](double x, double y) {
      return tiles.getPixel(unsigned(std::lround(x - 180)), unsigned(std::lround(y - 150)));
    };
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 7; ++c) {
        const double ax = (c - r) * 114 + 612, ay = (c + r) * 66 + 145;
        const double centre = luminance(at(ax, ay + 66));
        if (c < 6) {
          EXPECT_LT(luminance(at(ax + 57, ay + 99)), centre - 25) << floor << " right of " << c << "," << r;
        }
        if (r < 3) {
          EXPECT_LT(luminance(at(ax - 57, ay + 99)), centre - 25) << floor << " below " << c << "," << r;
        }
      }
  }
}

TEST(Pictures, FogRepeatsWithoutASeam) {
  // The fog sheets scroll sideways over a repeated texture: the last column
  // must continue into the first.
  sf::Image fog = load("levelMenuFog");
  ASSERT_EQ(fog.getSize().x, 1500u);
  double seam = 0, inside = 0;
  unsigned dense = 0;
  for (unsigned y = 0; y < fog.getSize().y; ++y) {
    dense += fog.getPixel(350, y).a > 200;
    auto diff = [&](unsigned a, unsigned b) {
      sf::Color p = fog.getPixel(a, y), q = fog.getPixel(b, y);
      return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    };
    seam += diff(1499, 0);
    inside += diff(700, 701);
  }
  EXPECT_GT(dense, fog.getSize().y / 2) << "the fog hides the locked rows";
  EXPECT_LE(seam, inside * 2 + fog.getSize().y * 2) << "the wrap-around step is much larger than a step inside";
}

TEST(Pictures, ControllerPicturesHaveEveryCellTheIconTableUses) {
  auto cellHasInk = [](const sf::Image& image, int column, int row) {
    int opaque = 0;
    for (int y = row * 50 + 10; y < row * 50 + 40; ++y)
      for (int x = column * 50 + 10; x < column * 50 + 40; ++x)
        if (image.getPixel(unsigned(x), unsigned(y)).a > 200) ++opaque;
    return opaque > 200;
  };
  sf::Image keyboard = load("controllerKeyboard");
  std::vector<std::pair<int, int>> keyCells = {{0, 0}, {1, 0}, {2, 0}};
  for (int n = 0; n < 26; ++n) keyCells.push_back({n % 10, n / 10 + 1});
  for (int d = 0; d < 10; ++d) keyCells.push_back({d, 4});
  for (int k = 0; k < 10; ++k) keyCells.push_back({k, 5});
  keyCells.push_back({0, 6});
  keyCells.push_back({1, 6});
  for (auto [c, r] : keyCells) EXPECT_TRUE(cellHasInk(keyboard, c, r)) << "keyboard cell " << c << "," << r;

  for (const char* pad : {"controllerXbox360", "controllerXboxOne", "controllerSteam", "controllerSwitch", "controllerPS4"}) {
    sf::Image image = load(pad);
    const int buttons = std::string(pad) == "controllerPS4" ? 13 : 11;
    for (int b = 0; b < buttons; ++b) EXPECT_TRUE(cellHasInk(image, b, 0)) << pad << " button " << b;
    for (int a = 0; a < 6; ++a) EXPECT_TRUE(cellHasInk(image, a, 1)) << pad << " axis cell " << a;
  }
}

TEST(Pictures, WindowCellsJoinWithoutSeams) {
  // The edge cell repeats along the frame and the fill cell everywhere inside,
  // so the edge must not change along its length and the fill must be flat.
  sf::Image cells = load("customWindow");
  for (unsigned y = 0; y < 64; ++y)
    for (unsigned x = 65; x < 128; ++x) ASSERT_EQ(cells.getPixel(x, y).toInteger(), cells.getPixel(64, y).toInteger()) << x << "," << y;
  const sf::Color fill = cells.getPixel(128, 0);
  EXPECT_EQ(fill.a, 255);
  for (unsigned y = 0; y < 64; ++y)
    for (unsigned x = 128; x < 192; ++x) ASSERT_EQ(cells.getPixel(x, y).toInteger(), fill.toInteger());
  // Where the corner meets the edges it matches them.
  for (unsigned y = 0; y < 64; ++y) EXPECT_EQ(cells.getPixel(63, y).toInteger(), cells.getPixel(64, y).toInteger()) << y;
}

TEST(Pictures, DesktopIconsAreTheWindowIconAtEveryThemeSize) {
  // The packaging installs build/icons/NxN.png into the hicolor theme: each is
  // the whole drawing scaled (clear corners, opaque middle), and the 64 x 64
  // one is the window icon itself.
  const fs::path icons = fs::path(ZARBOLT_BINARY_DIR) / "icons";
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    const fs::path path = icons / (side + "x" + side + ".png");
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(path, w, h)) << path << " is missing or not a PNG";
    EXPECT_EQ(w, size);
    EXPECT_EQ(h, size);
    sf::Image image;
    ASSERT_TRUE(image.loadFromFile(path.string())) << path;
    EXPECT_EQ(image.getPixel(0, 0).a, 0) << size;
    EXPECT_EQ(image.getPixel(unsigned(size - 1), unsigned(size - 1)).a, 0) << size;
    EXPECT_EQ(image.getPixel(unsigned(size / 2), unsigned(size / 4)).a, 255) << size;
  }
  sf::Image window = load("icon"), desktop;
  ASSERT_TRUE(desktop.loadFromFile((icons / "64x64.png").string()));
  ASSERT_EQ(window.getSize(), desktop.getSize());
  EXPECT_TRUE(std::equal(window.getPixelsPtr(), window.getPixelsPtr() + 64 * 64 * 4, desktop.getPixelsPtr()));
}
