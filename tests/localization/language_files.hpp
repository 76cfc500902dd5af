#pragma once
// What the tests know about the texts files: the languages, whether a file has
// landed yet, and a fixture that leaves currentLanguage and the table as found.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "localization/translation_table.hpp"

inline const std::vector<std::string>& allLanguages() {
  static const std::vector<std::string> languages = {"english",   "french",   "german",  "russian",
                                                     "brazilian", "schinese", "japanese"};
  return languages;
}

inline std::filesystem::path languageFile(const std::string& language) {
  return std::filesystem::path(ZARBOLT_TEXTS_DIR) / (language + ".txt");
}

inline bool languageFileExists(const std::string& language) {
  return std::filesystem::exists(languageFile(language));
}

// Skips the calling test while a translation has not landed yet.
#define SKIP_UNTIL_LANGUAGE_FILE(language)                                                      \
  do {                                                                                          \
    if (!languageFileExists(language))                                                          \
      GTEST_SKIP() << "srcs/localization/texts/" << (language) << ".txt is not there yet: "     \
                   << "nothing to check for " << (language) << " until its translation lands"; \
  } while (0)

// Lookups insert empty entries for unknown languages and keys: the fixture
// restores the table and the current language after each test.
class TableRestoringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedTable_ = translationTable();
    savedLanguage_ = currentLanguage;
  }
  void TearDown() override {
    translationTable() = savedTable_;
    currentLanguage = savedLanguage_;
  }

 private:
  TranslationTable savedTable_;
  std::string savedLanguage_;
};
