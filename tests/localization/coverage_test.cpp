// Which keys each language holds: the whole English key set, except the keys
// Brazilian and Simplified Chinese are known to lack; and the monster markers
// of every translation match the English ones.
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "language_files.hpp"
#include "localization/text_file_format.hpp"
#include "localization/translation_table.hpp"

namespace {

using Texts = std::map<std::string, std::string>;

// Reads the file in binary mode, so its line endings reach parseTextFile as they are. The parsed
// pairs are copied into a sorted map, so comparisons below ignore file order and a key that
// appears twice counts once, with its later text. A file that cannot be opened streams no
// characters and gives an empty text to parse; callers other than englishFile skip such languages
// first.
Texts readLanguageFile(const std::string& language) {
  std::ifstream in(languageFile(language), std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  Texts texts;
  for (auto& [key, text] : parseTextFile(contents.str(), language + ".txt")) texts[key] = text;
  return texts;
}

// Parsed once, on first call, and shared by every test here as the reference set of keys and texts
// that the other languages are measured against.
const Texts& englishFile() {
  static const Texts texts = readLanguageFile("english");
  return texts;
}

// rfind from position 0 can only match at index 0, so this is a prefix test; an empty prefix
// always matches.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The three dark levels whose titles Brazilian and Simplified Chinese hold
// empty, and whose help Simplified Chinese lacks: levels 19, 23 and 37.
const std::set<std::string> kLevelsWithoutTexts = {"+7-Dark", "+9-Dark", "-7-Dark"};

// Gives keys such as "levelTitle+7-Dark". Brazilian and Simplified Chinese both hold these keys
// with empty text, so this set is the emptyKeys expectation of both.
std::set<std::string> emptyTitlesOfThoseLevels() {
  std::set<std::string> keys;
  for (const auto& level : kLevelsWithoutTexts) keys.insert("levelTitle" + level);
  return keys;
}

// English keys for which this returns true are left out of the Brazilian expected set. With the
// English family sizes checked below, 419 keys minus help 209, credits 11, ending 13 and grid
// hints 13, minus the 21 listed interface keys, leaves the 152 Brazilian keys.
bool isBrazilianGap(const std::string& key) {
  static const std::set<std::string> interfaceGaps = {
      "keyboardShortcuts", "shortcutsMenu", "shortcutMonsters", "shortcutConfig", "shortcutDelete", "showShortcuts",
      "showShortcutsYes",  "showShortcutsNo", "errorStuck", "errorWrong", "errorCheat", "errorCheat-2",
      "errorUnder",        "errorAbove", "errorDivide", "errorBigMoves", "victoryMessage", "best",
      "offline",           "keepEditing", "nextLevel"};
  return interfaceGaps.count(key) || startsWith(key, "levelHelp") || startsWith(key, "credits-") ||
         startsWith(key, "final-") || startsWith(key, "selectGridHint-");
}

// The trailing "-" limits the match to that level's page keys. It lacks 18 keys in all:
// errorCheat-2 plus the 5, 4 and 8 help pages of levels 19, 23 and 37. 419 minus 18 gives the 401
// Simplified Chinese keys.
bool isSchineseGap(const std::string& key) {
  if (key == "errorCheat-2") return true;
  for (const auto& level : kLevelsWithoutTexts)
    if (startsWith(key, "levelHelp" + level + "-")) return true;
  return false;
}

// One language's expectation. keyCount is the size both the expected and the actual key sets must
// have, and emptyKeys are keys the file holds with empty text.
struct Coverage {
  std::string language;
  size_t keyCount;
  bool (*lacks)(const std::string& key);  // null: lacks nothing
  std::set<std::string> emptyKeys;
};

// 419 is the full English key count, so the English case also pins the size of the English file.
std::vector<Coverage> coverages() {
  return {{"english", 419, nullptr, {}},
          {"french", 419, nullptr, {}},
          {"german", 419, nullptr, {}},
          {"russian", 419, nullptr, {}},
          {"brazilian", 152, isBrazilianGap, emptyTitlesOfThoseLevels()},
          {"schinese", 401, isSchineseGap, emptyTitlesOfThoseLevels()},
          {"japanese", 419, nullptr, {}}};
}

// Names the case by its language in test listings.
void PrintTo(const Coverage& c, std::ostream* os) { *os << c.language; }

class CoverageTest : public ::testing::TestWithParam<Coverage> {};

// The expected set is English minus what lacks filters out. Both set sizes are compared with
// keyCount, and membership is checked both ways, so a missing key and an extra key each get their
// own message. A key with empty text still counts as held; the empty ones are then checked
// separately.
TEST_P(CoverageTest, HoldsExactlyTheExpectedKeys) {
  const Coverage& c = GetParam();
  SKIP_UNTIL_LANGUAGE_FILE(c.language);
  const Texts texts = readLanguageFile(c.language);
  std::set<std::string> expected;
  for (const auto& entry : englishFile())
    if (!c.lacks || !c.lacks(entry.first)) expected.insert(entry.first);
  std::set<std::string> actual;
  for (const auto& entry : texts) actual.insert(entry.first);
  // Checking the expected size as well catches a lacks predicate that no longer removes the right
  // number of English keys.
  EXPECT_EQ(expected.size(), c.keyCount);
  EXPECT_EQ(actual.size(), c.keyCount);
  for (const auto& key : expected) EXPECT_TRUE(actual.count(key)) << c.language << " lacks " << key;
  for (const auto& key : actual) EXPECT_TRUE(expected.count(key)) << c.language << " should not hold " << key;

  // Must equal emptyKeys exactly, so any newly emptied text fails for every language.
  std::set<std::string> empty;
  for (const auto& [key, text] : texts)
    if (text.empty()) empty.insert(key);
  EXPECT_EQ(empty, c.emptyKeys) << c.language;
}

// The table is searched with find, so a language absent from the built-in table fails here instead
// of being looked up as an empty entry.
TEST_P(CoverageTest, BuiltInTableHoldsTheFile) {
  const Coverage& c = GetParam();
  SKIP_UNTIL_LANGUAGE_FILE(c.language);
  const TranslationTable& table = translationTable();
  auto found = table.find(c.language);
  ASSERT_NE(found, table.end()) << c.language << ".txt exists but is not built in";
  EXPECT_EQ(found->second, readLanguageFile(c.language));
}

// "MN_" and the letters after it, in order.
std::vector<std::string> markersOf(const std::string& text) {
  std::vector<std::string> found;
  // The search resumes after the prefix, and the marker ends at the first non-letter. For example,
  // "MN_In and MN_Out," gives {"MN_In", "MN_Out"}, and a bare "MN_1" gives "MN_".
  for (size_t at = text.find("MN_"); at != std::string::npos; at = text.find("MN_", at + 3)) {
    size_t end = at + 3;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    found.push_back(text.substr(at, end - at));
  }
  return found;
}

// Empty texts and keys unknown to English are skipped. Markers must match English in count and
// order, and each must be one of the known names, so a misspelt marker fails even when English has
// the same spelling.
TEST_P(CoverageTest, KeepsTheMonsterMarkersOfEnglishInOrder) {
  const Coverage& c = GetParam();
  SKIP_UNTIL_LANGUAGE_FILE(c.language);
  static const std::set<std::string> known = {"MN_Cursor", "MN_Tower", "MN_Stack", "MN_In",    "MN_Out", "MN_Direction",
                                              "MN_Dup",    "MN_Floor", "MN_Jump",  "MN_If",    "MN_Swap", "MN_Pop",
                                              "MN_Math",   "MN_Nb",    "MN_Comp",  "MN_Mag"};
  for (const auto& [key, text] : readLanguageFile(c.language)) {
    if (text.empty()) continue;
    auto english = englishFile().find(key);
    if (english == englishFile().end()) continue;  // reported by the key test
    const std::vector<std::string> markers = markersOf(text);
    EXPECT_EQ(markers, markersOf(english->second)) << c.language << " " << key;
    for (const auto& m : markers) EXPECT_TRUE(known.count(m)) << c.language << " " << key << ": " << m;
  }
}

// Sentences the player reads at length are translated, not copied: a help
// page, an ending line or an eater's message equal to the English one is a
// page somebody forgot.
TEST_P(CoverageTest, SentencesAreNotLeftInEnglish) {
  // English returns before the skip check, since it would always equal itself. Only help pages,
  // ending lines, error messages and victoryMessage are compared, and empty texts are passed over.
  const Coverage& c = GetParam();
  if (c.language == "english") return;
  SKIP_UNTIL_LANGUAGE_FILE(c.language);
  for (const auto& [key, text] : readLanguageFile(c.language)) {
    const bool sentence = startsWith(key, "levelHelp") || startsWith(key, "final-") || startsWith(key, "error") ||
                          key == "victoryMessage";
    auto english = englishFile().find(key);
    if (!sentence || text.empty() || english == englishFile().end()) continue;
    EXPECT_NE(text, english->second) << c.language << " " << key << " is the English text";
  }
}

// The name generator appends the language, so each case is listed as, for example,
// Languages/CoverageTest.HoldsExactlyTheExpectedKeys/brazilian.
INSTANTIATE_TEST_SUITE_P(Languages, CoverageTest, ::testing::ValuesIn(coverages()),
                         [](const ::testing::TestParamInfo<Coverage>& info) { return info.param.language; });

// A key counts in the first family whose test matches, so the order of the branches decides where
// a key lands. The sizes sum to 419, the keyCount used above.
TEST(EnglishTexts, FamiliesHaveTheirSizes) {
  std::map<std::string, int> families;
  for (const auto& entry : englishFile()) {
    const std::string& key = entry.first;
    if (startsWith(key, "selectGridHint-"))
      ++families["hints"];
    else if (startsWith(key, "levelTitle"))
      ++families["titles"];
    else if (startsWith(key, "levelHelp"))
      ++families["help"];
    else if (startsWith(key, "credits-"))
      ++families["credits"];
    else if (startsWith(key, "final-"))
      ++families["ending"];
    else if (startsWith(key, "paste") || startsWith(key, "undo") || startsWith(key, "redo") ||
             startsWith(key, "copy") || key == "programCopied")
      ++families["editing"];
    else
      ++families["interface"];
  }
  const std::map<std::string, int> expected = {{"interface", 113}, {"hints", 13}, {"titles", 42},
                                               {"help", 209},     {"credits", 11}, {"ending", 13},
                                               {"editing", 18}};
  EXPECT_EQ(families, expected);
  // Unlike Brazilian and Simplified Chinese, English may hold no empty text.
  for (const auto& [key, text] : englishFile()) EXPECT_FALSE(text.empty()) << key;
}

// Texts containing a newline or trailing spaces are compared byte for byte.
TEST(EnglishTexts, QuotedTextsAreExact) {
  const std::pair<const char*, const char*> cases[] = {
      {"errorStuck", "Error! Cursor is stuck!"},
      {"errorCheat", "Error! Your solution isn't robust enough!\nIt doesn't work for these cans: "},
      {"errorCheat-2", "They will be loaded as input!"},
      {"errorBigMoves", "Error! Ran out of patience!"},
      {"levelText", "LEVEL "},
      {"nextLevel", "Back to Menu"},
      {"speedHover", "speed"},
      {"selectGridHint-8", "6 x 7 = 42"},
      {"showShortcutsNo", "No"},
      {"languagesMenu", "Languages Options"},
  };
  // at throws on a missing key, and the test fails on the exception, without adding an entry.
  for (const auto& [key, text] : cases) EXPECT_EQ(englishFile().at(key), text) << key;
}

// Each .txt file in the texts directory, named by its stem, must be both built into the table and
// listed in allLanguages.
TEST(BuiltInTable, HoldsOneLanguagePerFile) {
  std::set<std::string> expected;
  for (const auto& entry : std::filesystem::directory_iterator(ZARBOLT_TEXTS_DIR))
    if (entry.path().extension() == ".txt") expected.insert(entry.path().stem().string());
  for (const auto& language : expected) EXPECT_TRUE(translationTable().count(language)) << language;
  for (const auto& language : expected)
    EXPECT_NE(std::find(allLanguages().begin(), allLanguages().end(), language), allLanguages().end())
        << language << ".txt is not one of the game's languages";
}

}  // namespace
