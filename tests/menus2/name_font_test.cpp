// Names in the score panels' rows: a name the handwriting font cannot show is
// written in a font whose character map holds it (no empty boxes).
#include <gtest/gtest.h>

#include <filesystem>

#include "menus/name_font.hpp"

TEST(NameFont, EachNameGetsAFontThatHoldsIt) {
  if (!std::filesystem::exists("assets/fonts/Kalam-Regular.ttf")) GTEST_SKIP() << "the generated fonts are missing";
  struct Case {
    const char* name;
    const char* font;
  };
  const Case cases[] = {
      {"Kwame", "Kalam-Regular"},   {"Émilie", "Kalam-Regular"},   {"", "Kalam-Regular"},
      {"Дмитрий", "NotoSans-Bold"}, {"Ὀδυσσεύς", "NotoSans-Bold"}, {"さくら", "NotoSansJP-Bold"},
      {"Zoë ゆうき", "NotoSansJP-Bold"},
  };
  for (const Case& c : cases) EXPECT_EQ(nameFont("Kalam-Regular", c.name), c.font) << c.name;
}
