// Every monster sheet offers the clips and frames the game's monsters and
// buttons play, in pictures large enough for the frames the .anim names.
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/anim_format.hpp"
#include "language/grid.hpp"
#include "language/level_catalogue.hpp"
#include "monsters/placement.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kSheetDir = fs::path(ZARBOLT_BINARY_DIR) / "assets" / "imgs" / "monsters";

// What the game plays on each sheet: the number of idle clips ("normal") in
// front, then the least number of frames of each action clip (action n is the
// clip right after the idle ones, plus n). The frame counts are one more than
// the last frame a hook of the game reacts to, e.g. the Comp's result can is
// raised at frame 17 of both its actions.
struct Need {
  const char* name;
  int idleClips;                // -1: any number, at least one
  std::vector<int> actionFrames;
  bool weightsMakeHundred;      // the idle choice always lands on an idle clip
  int frameWidth = 0, frameHeight = 0;  // 0: free
};

const std::vector<Need> kNeeds = {
    // Board monsters: three weighted idle clips, then their actions.
    {"in", 3, {6}, true},          // the input's text fades over frames 1 to 5
    {"out", 3, {6}, true},         // "SEND" fades over frames 1 to 5
    {"pop", 3, {4, 10}, true},     // eat: sound at 1, can gone at 3; bark at 9
    {"dup", 3, {13}, true},        // spread 0, clap 5, reveal 11, cans apart at 12
    {"math", 3, {5}, true},        // combining starts at frame 4
    {"nb", 3, {5}, true},          // take 1, can made 3, given 4
    {"jump", 3, {12}, true},       // eat 1, cursor hidden 4, spat out 11
    {"swap", 3, {8}, true},        // sound 2, cans cross over frames 3 to 7
    {"comp", 3, {18, 18}, true},   // shakes, sound 9, result 11, raised 17
    {"if", 3, {7, 7}, true},       // eat 0, can gone 3, show 6
    {"mag", 3, {9, 9}, true},      // write and read both at frame 8
    {"floor", 3, {10}, true},      // rider 0, open 1, board 4, close 8, done 9
    {"direction", 3, {}, true},
    // Companions: one held clip per attribute value.
    {"directionSign", 0, {1, 1, 1, 1}, false},
    {"mathSign", 0, {1, 1, 1, 1}, false},
    {"nbDigit", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false},
    {"magForm", 0, {1, 1}, false},
    {"floorDir", 0, {1, 1}, false},
    // Fixed actors.
    {"cursor", -1, {}, true},
    {"cursorBack", -1, {}, true},
    {"tower", -1, {3}, true},       // the can appears at frame 2
    {"stack", -1, {7, 7, 7}, true}, // push and pull shift at 6; the zero can at 6
    {"final", -1, {1, 1}, true},    // happy, unhappy (the narrator idles)
    {"portal", -1, {1, 1}, true},   // open, close
    {"mouse", 0, {1, 1}, false},    // open hand, pressed hand
    // Buttons: state n is action n.
    {"launch", 0, {1, 1}, false},
    {"speed", 0, {1, 1, 1}, false},
    {"slot", 0, {1, 1, 1}, false},
    {"step", 0, {1}, false},
    {"help", 0, {1}, false},
    {"menu", 0, {1}, false},
    {"reset", 0, {1}, false},
    {"trash", 0, {1}, false, 74, 74},  // also the options menu's 74 x 74 shortcut icon
    {"replay", 0, {1}, false},
    {"keepEditing", 0, {1}, false},
    {"nextLevel", 0, {1}, false},
    {"saveGif", 0, {1}, false},
    {"levelMenuArrow", 0, {1, 1}, false},
    {"levelMenuButton", 0, {1, 1, 1, 1}, false, 121, 121},
    {"selectGridArrow", 0, {1}, false},
    {"arrowsMulti", 0, {1, 1}, false},
};

anim::AnimDescription load(const std::string& name) {
  return anim::loadAnimFile((kSheetDir / (name + ".anim")).string());
}

}  // namespace

TEST(MonsterSheets, EveryGameSheetHasItsPictureAndDescription) {
  const std::vector<std::string> names = {
      "cursor", "cursorBack", "direction", "directionSign", "pop", "dup", "math", "mathSign", "nb", "nbDigit",
      "in", "out", "jump", "trash", "swap", "comp", "if", "mag", "magForm", "floor", "floorDir",
      "floorBackground", "arrowsMulti", "reset", "slot", "launch", "step", "speed", "help", "replay",
      "keepEditing", "nextLevel", "saveGif", "levelMenuArrow", "levelMenuButton", "selectGridArrow", "portal", "tower",
      "stack", "final", "menu", "mouse"};
  for (const std::string& n : names) {
    EXPECT_TRUE(fs::is_regular_file(kSheetDir / (n + ".png"))) << n;
    const anim::AnimDescription d = load(n);
    EXPECT_TRUE(d.loaded) << n << ": " << d.problem;
    EXPECT_TRUE(d.problem.empty()) << n << ": " << d.problem;
  }
}

TEST(MonsterSheets, ClipsAndFramesCoverWhatTheGamePlays) {
  for (const Need& need : kNeeds) {
    SCOPED_TRACE(need.name);
    const anim::AnimDescription d = load(need.name);
    ASSERT_TRUE(d.loaded) << d.problem;
    ASSERT_FALSE(d.isStatic());
    int idle = 0;
    while (idle < int(d.clips.size()) && d.clips[idle].isIdle) ++idle;
    if (need.idleClips >= 0)
      EXPECT_EQ(idle, need.idleClips);
    else
      EXPECT_GE(idle, 1);
    // No idle clip after the actions: action n must be clip idle + n.
    for (size_t i = idle; i < d.clips.size(); ++i) EXPECT_FALSE(d.clips[i].isIdle) << "clip " << i;
    ASSERT_GE(int(d.clips.size()), idle + int(need.actionFrames.size()));
    for (size_t a = 0; a < need.actionFrames.size(); ++a)
      EXPECT_GE(int(d.clips[idle + a].frames.size()), need.actionFrames[a]) << "action " << a;
    for (int i = 0; i < idle; ++i) EXPECT_FALSE(d.clips[i].frames.empty()) << "idle clip " << i;
    if (need.weightsMakeHundred && idle > 0) {
      int sum = 0;
      for (int i = 0; i < idle; ++i) sum += d.clips[i].weight;
      EXPECT_EQ(sum, 100);
      for (int draw : {0, 37, 99}) EXPECT_LT(d.idleClipFor(draw), idle);
    }
    if (need.frameWidth > 0) {
      EXPECT_EQ(d.frameWidth, need.frameWidth);
      EXPECT_EQ(d.frameHeight, need.frameHeight);
    }
  }
}

TEST(MonsterSheets, EveryFrameLiesInsideItsPicture) {
  for (const auto& entry : fs::directory_iterator(kSheetDir)) {
    if (entry.path().extension() != ".anim") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const anim::AnimDescription d = anim::loadAnimFile(entry.path().string());
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile((kSheetDir / (name + ".png")).string()));
    const sf::Vector2u size = picture.getSize();
    ASSERT_TRUE(d.loaded);
    // Small enough to be one texture on modest graphics hardware.
    EXPECT_LE(size.x, 4096u);
    EXPECT_LE(size.y, 4096u);
    EXPECT_GE(int(size.x), d.frameWidth);
    EXPECT_GE(int(size.y), d.frameHeight * std::max<int>(1, d.clips.size()));
    for (size_t row = 0; row < d.clips.size(); ++row)
      for (int column : d.clips[row].frames) {
        EXPECT_LE((column + 1) * d.frameWidth, int(size.x)) << "clip " << row << " column " << column;
      }
  }
}

TEST(MonsterSheets, CursorViewsShareOneLayout) {
  const anim::AnimDescription front = load("cursor");
  const anim::AnimDescription back = load("cursorBack");
  EXPECT_EQ(front.frameWidth, back.frameWidth);
  EXPECT_EQ(front.frameHeight, back.frameHeight);
  ASSERT_EQ(front.clips.size(), back.clips.size());
  for (size_t i = 0; i < front.clips.size(); ++i) EXPECT_EQ(front.clips[i].frames, back.clips[i].frames);
}

// The palette reads its count badge n from the "slot" picture as the 76 x 76
// rectangle at (0, (n - 1) x 74); the slot button shows slot n + 1 as action n.
// So row k holds the number k + 1, and every count a level can reach must have
// a row whose rectangle catches nothing of its neighbour.
TEST(MonsterSheets, SlotBadgeShowsEveryCountALevelCanReach) {
  int highest = 0;
  for (int level = 0; level < 42; ++level) {
    LevelDefinition def;
    LevelCatalogue::buildLevel(level, def);
    const int floors = int(def.rows.size()) / 4;
    for (int f = 0; f < floors; ++f) {
      std::map<int, int> supply;
      for (int r = 0; r < 4; ++r)
        for (char c : def.rows[f * 4 + r]) {
          const MonsterKind k = kindOfCharacter(c);
          if (k != KIND_EMPTY && !(def.unlimitedKinds & k)) highest = std::max(highest, ++supply[k]);
        }
    }
  }
  ASSERT_GT(highest, 0);

  const anim::AnimDescription d = load("slot");
  ASSERT_TRUE(d.loaded);
  EXPECT_EQ(d.frameWidth, 74);
  EXPECT_EQ(d.frameHeight, 74);
  EXPECT_EQ(d.firstActionClip(), 0);
  sf::Image picture;
  ASSERT_TRUE(picture.loadFromFile((kSheetDir / "slot.png").string()));
  const int rows = int(picture.getSize().y) / 74;
  EXPECT_GE(rows, highest);
  EXPECT_GE(rows, 28) << "a floor has 28 cells: every count up to 28 needs its number";
  EXPECT_GE(picture.getSize().x, 76u);
  for (int n = 1; n <= rows; ++n) {
    const int top = (n - 1) * 74;
    // The two extra rows and columns of the badge rectangle stay clear.
    for (int x = 0; x < 76; ++x)
      for (int y : {top, top + 1}) ASSERT_EQ(picture.getPixel(x, y).a, 0) << "number " << n << " at " << x << "," << y;
    for (int y = top; y < top + 74; ++y)
      for (int x : {74, 75}) ASSERT_EQ(picture.getPixel(x, y).a, 0) << "number " << n << " at " << x << "," << y;
    // And the cell shows something.
    EXPECT_GT(picture.getPixel(37, top + 38).a, 0) << "number " << n;
  }
}

// A board monster stands on its cell: placed at the cell's anchor plus its
// placement offset, its feet fall inside the cell's diamond and its body fills
// the hit box the pointer clicks.
TEST(MonsterSheets, BoardMonstersStandOnTheirCellsInsideTheirHitBoxes) {
  for (const monsters::Placement& p : monsters::boardPlacements()) {
    SCOPED_TRACE(p.sheet);
    const anim::AnimDescription d = load(p.sheet);
    ASSERT_TRUE(d.loaded);
    ASSERT_FALSE(d.clips.empty());
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile((kSheetDir / (std::string(p.sheet) + ".png")).string()));
    const int column = d.clips[0].frames.at(0);
    long solid = 0, insideHitBox = 0;
    int lowest = -1;
    double feetX = 0;
    for (int y = 0; y < d.frameHeight; ++y) {
      int rowCount = 0;
      double rowX = 0;
      for (int x = 0; x < d.frameWidth; ++x) {
        if (picture.getPixel(column * d.frameWidth + x, y).a < 200) continue;
        ++solid;
        ++rowCount;
        rowX += x;
        if (p.hitW <= 0 || (x >= p.hitLeft && x < p.hitLeft + p.hitW && y >= p.hitTop && y < p.hitTop + p.hitH))
          ++insideHitBox;
      }
      if (rowCount > 0) {
        lowest = y;
        feetX = rowX / rowCount;
      }
    }
    ASSERT_GT(solid, 500) << "the first frame is nearly empty";
    // Arms and props may reach out of the box; the body may not.
    EXPECT_GE(double(insideHitBox) / solid, 0.75) << "too much of the body lies outside the hit box";
    // Feet relative to the diamond's centre, which is 66 pixels below the anchor.
    const double dx = feetX + p.offsetX, dy = lowest + p.offsetY - 66;
    EXPECT_LE(std::abs(dx) / 114 + std::abs(dy) / 66, 0.75) << "feet at " << dx << ", " << dy << " from the cell centre";
  }
}
