#include "localization/translation_table.hpp"

#include "builtin_texts.hpp"

std::string currentLanguage = "english";

TranslationTable& translationTable() {
  // Built on first use, so code that runs before main may already look up texts.
  static TranslationTable table = [] {
    TranslationTable built;
    addBuiltinTexts(built);
    return built;
  }();
  return table;
}

namespace {
// Builds the table during start-up rather than at the first text on screen.
const bool tableBuiltBeforeMain = (translationTable(), true);
}  // namespace

std::string translate(const std::string& key) {
  TranslationTable& table = translationTable();
  const auto& texts = table[currentLanguage];
  auto found = texts.find(key);
  if (found != texts.end() && !found->second.empty()) return found->second;
  return table["english"][key];
}

bool hasTranslation(const std::string& key) {
  const auto& texts = translationTable()[currentLanguage];
  return texts.find(key) != texts.end();
}

std::vector<std::string> readSequence(const std::string& prefix) {
  const std::string remembered = currentLanguage;
  std::vector<std::string> texts;
  for (int i = 1;; ++i) {
    const std::string key = prefix + std::to_string(i);
    if (!hasTranslation(key)) {
      if (i > 1) break;
      currentLanguage = "english";
    }
    texts.push_back(translate(key));
  }
  currentLanguage = remembered;
  return texts;
}

int translatedPercent(const std::string& language) {
  const TranslationTable& table = translationTable();
  auto english = table.find("english");
  auto texts = table.find(language);
  if (english == table.end() || texts == table.end()) return 0;
  int wanted = 0, found = 0;
  for (const auto& [key, text] : english->second) {
    if (text.empty()) continue;
    ++wanted;
    auto own = texts->second.find(key);
    if (own != texts->second.end() && !own->second.empty()) ++found;
  }
  if (wanted == 0 || found == wanted) return 100;
  // Rounded down: a language that lacks a single text never reads 100%.
  return found * 100 / wanted;
}
