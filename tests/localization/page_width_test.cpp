// Every page the text window shows (level help, credits, ending) and every
// error the eater says must fit its panel in every language: at most 7 lines
// a page, 8 for a speech, and no line wider than 1000 pixels at size 40 in the
// language's font. Measured with FreeType the way the game's text bounds are:
// from the pen origin to the right edge of the last ink.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "language/level_index.hpp"
#include "language/program_refusal.hpp"
#include "language/level_texts.hpp"
#include "language_files.hpp"
#include "localization/translation_table.hpp"

namespace fs = std::filesystem;

namespace {

constexpr double kMaxLineWidth = 1000;
// A line the panel still holds: its width w = (right edge / 50) x 50 + 100
// stays within the 1100 pixels of the canvas.
constexpr double kPanelLineLimit = 1049;
// English task lines that must stay word for word although they pass 1000
// pixels; they are held to the panel's own limit instead, wherever the English
// text is shown.
const char* const kWordForWordEnglishLines[] = {
    "For each can, send me each digit of the division by 7 of this can",
};
constexpr size_t kMaxPageLines = 7;
constexpr size_t kMaxSpeechLines = 8;  // (lines - 1) x 50 + 150 within 500
constexpr unsigned kCharacterSize = 40;

// The font each language's texts are drawn with, and where else the same font
// may be installed while the assets are not built.
struct FontChoice {
  std::string file;  // in build/assets/fonts
  std::vector<fs::path> systemCopies;
  std::string familyPart;  // picks the face of a collection
};

FontChoice fontFor(const std::string& language) {
  if (language == "schinese")
    return {"NotoSansSC-Bold.otf", {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"}, "SC"};
  if (language == "japanese")
    return {"NotoSansJP-Bold.otf", {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"}, "JP"};
  if (language == "russian") return {"NotoSans-Bold.ttf", {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"}, ""};
  return {"Dosis-Bold.ttf",
          {"/usr/share/fonts/truetype/dosis/Dosis-Bold.ttf", "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf"},
          ""};
}

std::vector<char32_t> codePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

class LineMeasurer {
 public:
  ~LineMeasurer() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }

  // Opens the language's font; returns a description of what was tried on failure.
  std::string open(const std::string& language) {
    if (FT_Init_FreeType(&library_) != 0) return "FreeType cannot start";
    FontChoice choice = fontFor(language);
    std::vector<fs::path> candidates = {fs::path(ZARBOLT_BINARY_DIR) / "assets" / "fonts" / choice.file};
    candidates.insert(candidates.end(), choice.systemCopies.begin(), choice.systemCopies.end());
    for (const fs::path& path : candidates) {
      if (!fs::exists(path)) continue;
      if (openFace(path, choice.familyPart)) {
        fontPath_ = path.string();
        return "";
      }
    }
    return "no copy of " + choice.file + " (build the zarbolt_assets target, or install the font)";
  }

  const std::string& fontPath() const { return fontPath_; }

  // Right edge of the line's ink; characters the font lacks are collected.
  double width(const std::string& line, std::string& missing) {
    double pen = 0, right = 0;
    FT_UInt previous = 0;
    for (char32_t cp : codePoints(line)) {
      FT_UInt glyph = FT_Get_Char_Index(face_, cp);
      if (glyph == 0 && cp != ' ') missing += " U+" + hex(cp);
      if (previous && glyph && FT_HAS_KERNING(face_)) {
        FT_Vector kerning;
        if (FT_Get_Kerning(face_, previous, glyph, FT_KERNING_UNFITTED, &kerning) == 0) pen += kerning.x / 64.0;
      }
      if (FT_Load_Glyph(face_, glyph, FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT) != 0) continue;
      const FT_Glyph_Metrics& m = face_->glyph->metrics;
      if (cp == ' ' || cp == '\t') {
        pen += m.horiAdvance / 64.0;
        right = std::max(right, pen);
      } else {
        right = std::max(right, pen + (m.horiBearingX + m.width) / 64.0);
        pen += m.horiAdvance / 64.0;
      }
      previous = glyph;
    }
    return right;
  }

 private:
  bool openFace(const fs::path& path, const std::string& familyPart) {
    for (FT_Long index = 0;; ++index) {
      FT_Face face = nullptr;
      if (FT_New_Face(library_, path.c_str(), index, &face) != 0) return false;
      const FT_Long faces = face->num_faces;
      std::string family = face->family_name ? face->family_name : "";
      if (familyPart.empty() || family.find(familyPart) != std::string::npos) {
        face_ = face;
        FT_Set_Pixel_Sizes(face_, 0, kCharacterSize);
        return true;
      }
      FT_Done_Face(face);
      if (index + 1 >= faces) return false;
    }
  }

  static std::string hex(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(cp));
    return buffer;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::string fontPath_;
};

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// The text window draws a monster picture over seven spaces in place of each marker.
std::string withMarkersAsSpaces(std::string line) {
  static const char* const names[] = {"In",  "Out", "Direction", "Jump", "Dup",  "If",     "Pop",   "Math",
                                      "Nb",  "Swap", "Comp",     "Mag",  "Floor", "Cursor", "Tower", "Stack"};
  for (const char* name : names) {
    const std::string marker = std::string("MN_") + name;
    for (size_t at; (at = line.find(marker)) != std::string::npos;) line.replace(at, marker.size(), 7, ' ');
  }
  return line;
}

struct Shown {
  std::string where;
  std::string text;
  size_t maxLines;
};

// Everything a language shows in a panel, as the game looks it up.
std::vector<Shown> panelTexts(const std::string& language) {
  currentLanguage = language;
  std::vector<Shown> shown;
  for (int level = 0; level < kLevelCount; ++level) {
    LevelDefinition definition;
    fillLevelTexts(level, definition);
    for (size_t page = 0; page < definition.help.size(); ++page)
      shown.push_back({"level " + std::to_string(level) + " help page " + std::to_string(page + 1),
                       definition.help[page], kMaxPageLines});
  }
  for (const char* prefix : {"credits-", "final-", "final-light-", "final-dark-"}) {
    const std::vector<std::string> pages = readSequence(prefix);
    for (size_t page = 0; page < pages.size(); ++page)
      shown.push_back({prefix + std::to_string(page + 1), pages[page], kMaxPageLines});
  }
  for (const char* key : {"errorStuck", "errorWrong", "errorUnder", "errorAbove", "errorDivide", "errorBigMoves"})
    shown.push_back({key, translate(key), kMaxSpeechLines});
  // The robustness error as the eater says it, with four two-digit cans on the
  // first line and more on the next one.
  shown.push_back({"errorCheat with its cans",
                   translate("errorCheat") + "88, 88, 88, 88, \n88, 88.\n" + translate("errorCheat-2"),
                   kMaxSpeechLines});
  // A refused paste or a copy, with the widest values a refusal fills in.
  const std::vector<std::pair<std::string, std::string>> widest = {
      {"level", "+9"},       {"world", translate("levelDW")}, {"wanted", "28"},    {"rows", "29"},
      {"line", "29"},        {"column", "7"},                 {"length", "1000"},  {"char", "0xE2"},
      {"kind", "\"+ - * /\""}, {"floor", "B3F"},                 {"used", "28"},      {"offered", "27"}};
  for (const char* key : {"programCopied", "pasteNotProgram", "pasteBadHeader", "pasteOtherLevel", "pasteRowCount",
                          "pasteRowLength", "pasteBadCharacter", "pasteNotOffered", "pasteNotOfferedLight",
                          "pasteTooMany", "pasteTooManyLight"})
    shown.push_back({key, fillPlaceholders(translate(key), widest), 1});
  currentLanguage = "english";
  return shown;
}


class PanelFitTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PanelFitTest, EveryPageFitsItsPanel) {
  const std::string language = GetParam();
  SKIP_UNTIL_LANGUAGE_FILE(language);
  LineMeasurer measurer;
  const std::string problem = measurer.open(language);
  if (!problem.empty()) GTEST_SKIP() << "cannot measure " << language << ": " << problem;

  const std::string savedLanguage = currentLanguage;
  const std::vector<Shown> shown = panelTexts(language);
  currentLanguage = savedLanguage;
  double widest = 0;
  for (const Shown& s : shown) {
    const std::vector<std::string> lines = splitLines(s.text);
    EXPECT_LE(lines.size(), s.maxLines) << language << " " << s.where << " has too many lines";
    for (const std::string& line : lines) {
      std::string missing;
      const double width = measurer.width(withMarkersAsSpaces(line), missing);
      widest = std::max(widest, width);
      double limit = kMaxLineWidth;
      for (const char* exempt : kWordForWordEnglishLines)
        if (line == exempt) limit = kPanelLineLimit;
      EXPECT_LE(width, limit) << language << " " << s.where << ": \"" << line << "\" is " << width
                                      << " px wide in " << measurer.fontPath();
      EXPECT_TRUE(missing.empty()) << language << " " << s.where << ": the font lacks" << missing;
    }
  }
  RecordProperty("widestLine", std::to_string(static_cast<int>(widest)));
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelFitTest, ::testing::ValuesIn(allLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
