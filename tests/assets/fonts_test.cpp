// The six fonts are in assets/fonts/ under the names the game loads, each with
// its licence, and each covers the scripts of the languages routed to it.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <SFML/Graphics/Font.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kFontDir = fs::path(ZARBOLT_BINARY_DIR) / "assets" / "fonts";

struct FontCase {
  const char* file;
  const char* licence;
  std::vector<char32_t> mustHave;  // code points the font's character map must map
};

// Latin with the accents of French, German, Spanish and Portuguese texts.
const std::vector<char32_t> kLatin = {U'A', U'z', U'0', U'9', U'!', U'?', U'é', U'è', U'ç', U'ü', U'ñ', U'ã', U'ß'};

std::vector<char32_t> with(std::vector<char32_t> a, const std::vector<char32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<FontCase> kFonts = {
    {"Dosis-Bold.ttf", "Dosis-OFL.txt", kLatin},
    {"Oswald-Bold.ttf", "Oswald-OFL.txt", kLatin},
    {"Kalam-Regular.ttf", "Kalam-OFL.txt", kLatin},
    // Russian interface text
    {"NotoSans-Bold.ttf", "NotoSans-OFL.txt", with(kLatin, {U'Б', U'Ж', U'Я', U'д', U'ы', U'ё', U'щ'})},
    // Simplified Chinese, including simplified-only forms
    {"NotoSansSC-Bold.otf", "NotoSansSC-OFL.txt", with(kLatin, {U'关', U'卡', U'设', U'置', U'语', U'言', U'胜', U'利', U'，', U'。'})},
    // Japanese kana and kanji
    {"NotoSansJP-Bold.otf", "NotoSansJP-OFL.txt", with(kLatin, {U'あ', U'ン', U'ー', U'設', U'定', U'勝', U'利', U'、', U'。'})},
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.file; }

class FontFiles : public ::testing::TestWithParam<FontCase> {
 protected:
  void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library_), 0); }
  void TearDown() override { FT_Done_FreeType(library_); }
  FT_Library library_ = nullptr;
};

TEST_P(FontFiles, ExistsWithLicenceAndCoversItsLanguages) {
  const FontCase& c = GetParam();
  const fs::path font = kFontDir / c.file;
  ASSERT_TRUE(fs::is_regular_file(font)) << font;
  const fs::path licence = kFontDir / c.licence;
  ASSERT_TRUE(fs::is_regular_file(licence)) << licence;
  EXPECT_GT(fs::file_size(licence), 1000u) << "the licence text should be the full OFL";

  sf::Font loaded;
  EXPECT_TRUE(loaded.loadFromFile(font.string())) << "the game's font loader rejects " << font;

  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library_, font.c_str(), 0, &face), 0) << font;
  ASSERT_EQ(FT_Select_Charmap(face, FT_ENCODING_UNICODE), 0);
  for (char32_t cp : c.mustHave) {
    EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(cp)), 0u)
        << c.file << " has no glyph for U+" << std::hex << static_cast<unsigned>(cp);
  }
  FT_Done_Face(face);
}

INSTANTIATE_TEST_SUITE_P(Assets, FontFiles, ::testing::ValuesIn(kFonts),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                           std::string n = info.param.file;
                           n = n.substr(0, n.find('.'));
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

// The Chinese font must be the Simplified Chinese one, not a Japanese face:
// its family name says so.
TEST(FontFiles, ChineseFontIsTheSimplifiedChineseFace) {
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(lib, (kFontDir / "NotoSansSC-Bold.otf").c_str(), 0, &face), 0);
  EXPECT_NE(std::string(face->family_name).find("SC"), std::string::npos) << face->family_name;
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}

}  // namespace
