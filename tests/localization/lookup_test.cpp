// translate, hasTranslation and readSequence: the fallbacks to English and the
// counting of numbered keys, on small made-up languages and on the game's texts.
#include <gtest/gtest.h>

#include "language_files.hpp"
#include "localization/translation_table.hpp"

namespace {

class LookupTest : public TableRestoringTest {
 protected:
  void SetUp() override {
    TableRestoringTest::SetUp();
    TranslationTable& table = translationTable();
    table["english"]["zzTest-1"] = "one";
    table["english"]["zzTest-2"] = "two";
    table["english"]["zzTest-3"] = "three";
    table["english"]["zzWord"] = "word";
    table["zzpartial"]["zzWord"] = "mot";
    table["zzpartial"]["zzTest-1"] = "un";
    table["zzpartial"]["zzTest-2"] = "deux";
    table["zzempty"]["zzWord"] = "";
    table["zzempty"]["zzTest-2"] = "zwei";  // no page 1
    table["zzgap"]["zzTest-1"] = "uno";
    table["zzgap"]["zzTest-3"] = "tres";  // page 3 without page 2
  }
};

TEST_F(LookupTest, TranslateFallsBackToEnglishForMissingOrEmptyTexts) {
  struct Case {
    const char* language;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"zzpartial", "zzWord", "mot"},      // its own text
      {"zzpartial", "zzTest-3", "three"},  // key missing: English
      {"zzempty", "zzWord", "word"},       // present but empty: English
      {"zznowhere", "zzWord", "word"},     // a language the table lacks: English
      {"english", "zzWord", "word"},
  };
  for (const Case& c : cases) {
    currentLanguage = c.language;
    EXPECT_EQ(translate(c.key), c.expected) << c.language << " " << c.key;
  }
}

TEST_F(LookupTest, KeyMissingEverywhereIsEmptyAndGetsAnEmptyEnglishEntry) {
  currentLanguage = "zzpartial";
  EXPECT_EQ(translate("zzNoSuchKey"), "");
  ASSERT_EQ(translationTable()["english"].count("zzNoSuchKey"), 1u);
  EXPECT_EQ(translationTable()["english"]["zzNoSuchKey"], "");
}

TEST_F(LookupTest, UnknownLanguageIsInsertedEmpty) {
  currentLanguage = "zznowhere";
  EXPECT_FALSE(hasTranslation("zzWord"));
  ASSERT_EQ(translationTable().count("zznowhere"), 1u);
  EXPECT_TRUE(translationTable()["zznowhere"].empty());
}

TEST_F(LookupTest, HasTranslationCountsAnEmptyTextAsPresent) {
  currentLanguage = "zzempty";
  EXPECT_TRUE(hasTranslation("zzWord"));
  EXPECT_FALSE(hasTranslation("zzTest-1"));
  currentLanguage = "zzpartial";
  EXPECT_TRUE(hasTranslation("zzTest-2"));
  EXPECT_FALSE(hasTranslation("zzTest-3"));
}

TEST_F(LookupTest, ReadSequenceTakesOneLanguageWholeAndRestoresTheCurrentOne) {
  struct Case {
    const char* language;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"english", {"one", "two", "three"}},
      {"zzpartial", {"un", "deux"}},         // fewer pages than English: only its own
      {"zzempty", {"one", "two", "three"}},  // no page 1: all English, its page 2 unused
      {"zzgap", {"uno"}},                    // a page 3 after a missing page 2 is never read
      {"zznowhere", {"one", "two", "three"}},
  };
  for (const Case& c : cases) {
    currentLanguage = c.language;
    EXPECT_EQ(readSequence("zzTest-"), c.expected) << c.language;
    EXPECT_EQ(currentLanguage, c.language);
  }
}

TEST_F(LookupTest, ReadSequenceOfAnUnknownPrefixIsOneEmptyText) {
  currentLanguage = "zzpartial";
  EXPECT_EQ(readSequence("zzNothing-"), std::vector<std::string>{""});
  EXPECT_EQ(currentLanguage, "zzpartial");
}

// The same rules on the game's own texts.
class GameTextsLookupTest : public TableRestoringTest {};

TEST_F(GameTextsLookupTest, BrazilianErrorsAndCreditsAreEnglish) {
  SKIP_UNTIL_LANGUAGE_FILE("brazilian");
  currentLanguage = "english";
  const std::vector<std::string> englishCredits = readSequence("credits-");
  ASSERT_EQ(englishCredits.size(), 11u);
  currentLanguage = "brazilian";
  EXPECT_EQ(translate("errorStuck"), "Error! Cursor is stuck!");
  EXPECT_EQ(readSequence("credits-"), englishCredits);
  EXPECT_EQ(currentLanguage, "brazilian");
}

TEST_F(GameTextsLookupTest, SchineseEmptyTitleShowsTheEnglishOne) {
  SKIP_UNTIL_LANGUAGE_FILE("schinese");
  currentLanguage = "schinese";
  EXPECT_TRUE(hasTranslation("levelTitle+7-Dark"));
  EXPECT_EQ(translate("levelTitle+7-Dark"), "Pythagorian");
}

// The languages page shows the share beside a language that lacks texts.
TEST_F(GameTextsLookupTest, OnlyALanguageWithEveryTextIsWhole) {
  for (const char* language : {"english", "french", "german", "russian", "japanese"}) {
    if (!languageFileExists(language)) continue;
    EXPECT_EQ(translatedPercent(language), 100) << language;
  }
  if (languageFileExists("brazilian")) {
    const int brazilian = translatedPercent("brazilian");
    EXPECT_GT(brazilian, 10);
    EXPECT_LT(brazilian, 90);
  }
  EXPECT_EQ(translatedPercent("klingon"), 0);
  // One text emptied is enough to fall short of 100, rounded down.
  if (languageFileExists("french")) {
    translationTable()["french"]["errorStuck"] = "";
    EXPECT_EQ(translatedPercent("french"), 99);
  }
}

TEST_F(GameTextsLookupTest, LanguageNotInTheTableShowsEnglishEverywhere) {
  const auto english = translationTable()["english"];
  currentLanguage = "klingon";
  for (const auto& [key, text] : english) ASSERT_EQ(translate(key), text) << key;
  EXPECT_EQ(readSequence("final-dark-").size(), 6u);
  EXPECT_EQ(currentLanguage, "klingon");
}

}  // namespace
