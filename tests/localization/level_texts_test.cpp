// Level titles and help pages: the keys each level reads, the page counts, and
// the rule that a level's help comes whole from one language.
#include <gtest/gtest.h>

#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "language/level_texts.hpp"
#include "language_files.hpp"
#include "localization/translation_table.hpp"

namespace {

// pages is the number of help pages fillLevelTexts gives that level in English.
struct LevelText {
  const char* title;
  size_t pages;
};

// English titles and page counts, by level index.
const LevelText kEnglish[kLevelCount] = {
    {"In and out", 9},          {"From 2D to 3D", 8},        {"First loop", 6},
    {"Visiting floors", 2},     {"On a diet", 3},            {"Strict regime", 3},
    {"No dessert for you", 5},  {"Enter the 4Dessert", 4},   {"Twice the cans", 4},
    {"Quadruplicate", 4},       {"One two, one two", 3},     {"One, two, three", 3},
    {"No empty cans", 5},       {"One for all", 3},          {"Opposite day", 6},
    {"Fork yeah", 6},           {"Twice the calories", 8},   {"Multiply & conquer", 5},
    {"Sub both ways", 5},       {"Pythagorian", 5},          {"Explode number", 4},
    {"Collatzerral cans", 4},   {"Count cans", 3},           {"Enumerate cans", 4},
    {"Uniformity", 4},          {"Prime cans", 5},           {"I want this can!", 5},
    {"Binary decision", 4},     {"Stay positive", 5},        {"Power of two", 4},
    {"Same sign", 4},           {"Push it to the limit", 7}, {"More is better", 3},
    {"Most is best", 3},        {"Rewriting reality", 12},   {"Floaty precision", 6},
    {"Filling the gaps", 5},    {"Magus' riddle", 8},        {"Iterative goodness", 6},
    {"Squared can", 3},         {"Fiber or nachos", 7},      {"Sorting it out", 6},
};

// Built on the restoring fixture, so the language switches and the table entries added here, such
// as "zzfour", are undone after each test.
class LevelTextsTest : public TableRestoringTest {
 protected:
  // Fills a fresh definition under the given language. The expectation checks that fillLevelTexts
  // leaves currentLanguage as set, even when it takes the help from English.
  LevelDefinition textsOf(int level, const std::string& language) {
    currentLanguage = language;
    LevelDefinition definition;
    fillLevelTexts(level, definition);
    EXPECT_EQ(currentLanguage, language);
    return definition;
  }
};

TEST_F(LevelTextsTest, EnglishTitlesAndPageCounts) {
  for (int level = 0; level < kLevelCount; ++level) {
    LevelDefinition d = textsOf(level, "english");
    EXPECT_EQ(d.title, kEnglish[level].title) << "level " << level;
    EXPECT_EQ(d.help.size(), kEnglish[level].pages) << "level " << level;
  }
}

// Pages are counted from 1, so page 9 of level 0 is help[8]. The ASSERT guards the index and ends
// the test at the first level whose help is too short.
TEST_F(LevelTextsTest, TaskPagesSitAtTheirKeys) {
  struct Case {
    int level;
    size_t page;  // from 1
    const char* text;
  };
  const Case cases[] = {
      {0, 9, "I'm not too picky today, send me ONE can!"},
      {3, 1, "I still want multiple cans\nBut now MN_In and MN_Out are scattered accross floors"},
      {15, 5,
       "Here are your options for the first two cans:\n0 then 0 => DON'T send the third can\n0 then 1 => send the "
       "third can ONCE\n1 then 0 => send the third can TWICE\n1 then 1 => send the third can THRICE"},
      {24, 4, "So as the prescription specified:\nsend a '1' can if two cans are the same\nelse send a '0' can"},
      {34, 11, "Send ONE can, the third one"},
      {41, 4, "For each sequence of cans,\nSend me the cans sorted, in ascending order"},
  };
  for (const Case& c : cases) {
    LevelDefinition d = textsOf(c.level, "english");
    ASSERT_GE(d.help.size(), c.page) << "level " << c.level;
    EXPECT_EQ(d.help[c.page - 1], c.text) << "level " << c.level;
  }
}

// Level 37 has 8 pages. Pages 2 to 7 must each be one line that opens and closes with a double
// quote; pages 1 and 8 are not checked.
TEST_F(LevelTextsTest, RiddlePagesAreQuotedLines) {
  LevelDefinition d = textsOf(37, "english");
  ASSERT_EQ(d.help.size(), 8u);
  for (size_t page = 2; page <= 7; ++page) {
    const std::string& line = d.help[page - 1];
    EXPECT_EQ(line.find('\n'), std::string::npos) << "page " << page;
    EXPECT_EQ(line.front(), '"') << "page " << page;
    EXPECT_EQ(line.back(), '"') << "page " << page;
  }
}

// Missing files are skipped inside the loop, so the languages that are present are still checked.
// Brazilian and Simplified Chinese, whose files lack help keys, must still reach the English page
// counts.
TEST_F(LevelTextsTest, EveryLanguageHasATitleAndAFullHelpForEveryLevel) {
  for (const std::string& language : allLanguages()) {
    if (!languageFileExists(language)) continue;  // not landed yet
    for (int level = 0; level < kLevelCount; ++level) {
      LevelDefinition d = textsOf(level, language);
      EXPECT_FALSE(d.title.empty()) << language << " level " << level;
      EXPECT_EQ(d.help.size(), kEnglish[level].pages) << language << " level " << level;
      for (const auto& page : d.help) EXPECT_FALSE(page.empty()) << language << " level " << level;
    }
  }
}

// The title is Brazilian's own text for level 0, found at levelTitleA-Light, while all 9 help
// pages equal the English ones.
TEST_F(LevelTextsTest, BrazilianTitleWithEnglishHelp) {
  SKIP_UNTIL_LANGUAGE_FILE("brazilian");
  const LevelDefinition english = textsOf(0, "english");
  const LevelDefinition brazilian = textsOf(0, "brazilian");
  EXPECT_EQ(brazilian.title, translationTable()["brazilian"]["levelTitleA-Light"]);
  EXPECT_NE(brazilian.title, "");
  EXPECT_EQ(brazilian.help, english.help);
  EXPECT_EQ(brazilian.help.size(), 9u);
}

// Level 19's Simplified Chinese title is empty in the file, yet the title shown is the English
// one, and so is the whole help. Level 18 keeps its own help, so the fallback is made per level.
TEST_F(LevelTextsTest, SchineseShowsLevel19InEnglish) {
  SKIP_UNTIL_LANGUAGE_FILE("schinese");
  const LevelDefinition english = textsOf(19, "english");
  const LevelDefinition chinese = textsOf(19, "schinese");
  EXPECT_EQ(chinese.title, "Pythagorian");
  EXPECT_EQ(chinese.help, english.help);
  EXPECT_EQ(chinese.help.size(), 5u);
  // Its neighbours are its own.
  EXPECT_NE(textsOf(18, "schinese").help, textsOf(18, "english").help);
}

// Pages 1 to 4 and 6 exist, but page 5 does not, so the help stops after page 4 and page 6 is
// never read. The invented language is removed again by the fixture.
TEST_F(LevelTextsTest, HelpEndsAtTheFirstMissingPage) {
  auto& texts = translationTable()["zzfour"];
  texts["levelTitleA-Light"] = "A";
  for (int page : {1, 2, 3, 4, 6}) texts["levelHelpA-Light-" + std::to_string(page)] = "page " + std::to_string(page);
  LevelDefinition d = textsOf(0, "zzfour");
  EXPECT_EQ(d.help, (std::vector<std::string>{"page 1", "page 2", "page 3", "page 4"}));
}

// A stale page and two fills still give exactly level 5's 3 pages, so filling replaces the help
// instead of appending to it; appending would give 7. buildLevel, run twice for level 16 under
// English, gives the same title and 8 pages both times.
TEST_F(LevelTextsTest, FillingReplacesTheHelp) {
  currentLanguage = "english";
  LevelDefinition d;
  d.help = {"stale"};
  fillLevelTexts(5, d);
  fillLevelTexts(5, d);
  EXPECT_EQ(d.help.size(), 3u);

  LevelDefinition first, second;
  LevelCatalogue::buildLevel(16, first);
  LevelCatalogue::buildLevel(16, second);
  EXPECT_EQ(first.title, "Twice the calories");
  EXPECT_EQ(first.title, second.title);
  EXPECT_EQ(first.help, second.help);
  EXPECT_EQ(first.help.size(), 8u);
}

}  // namespace
