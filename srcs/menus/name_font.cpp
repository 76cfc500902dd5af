/*
 * Picks a font for a player's name. It returns the preferred font when FreeType finds a glyph for
 * every printable character of the name. Otherwise it returns the first of three fallback fonts
 * that does, or the preferred font again if none does. CharacterMaps opens each font once through
 * a single FreeType library and keeps the face for the run. nameFont also remembers its answer for
 * each pair of preferred font and name.
 */
#include "menus/name_font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <SFML/System/String.hpp>
#include <map>

#include "frame/resource_catalogue.hpp"

namespace {
// The character maps of the font files, opened once and kept for the run.
class CharacterMaps {
 public:
  CharacterMaps() {
    // A failed init leaves library_ null, so every face lookup then yields null and covers answers
    // false for every font.
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~CharacterMaps() {
    for (auto& f : faces_)
      if (f.second) FT_Done_Face(f.second);
    if (library_) FT_Done_FreeType(library_);
  }
  CharacterMaps(const CharacterMaps&) = delete;
  CharacterMaps& operator=(const CharacterMaps&) = delete;

  // Whether the font holds every character; a font that cannot be read holds
  // none.
  bool covers(const std::string& font, const sf::String& text) {
    FT_Face face = faceOf(font);
    if (!face) return false;
    for (sf::Uint32 c : text)
      if (c >= 0x20 && FT_Get_Char_Index(face, c) == 0) return false;
    return true;
  }

 private:
  FT_Face faceOf(const std::string& font) {
    auto it = faces_.find(font);
    if (it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    // A font that cannot be opened is stored as a null face too, so a missing file is tried only
    // once.
    if (!library_ || FT_New_Face(library_, fontPath(font).c_str(), 0, &face) != 0) face = nullptr;
    faces_[font] = face;
    return face;
  }

  FT_Library library_ = nullptr;
  std::map<std::string, FT_Face> faces_;
};
}  // namespace

std::string nameFont(const std::string& preferred, const std::string& utf8Name) {
  static CharacterMaps maps;
  static std::map<std::pair<std::string, std::string>, std::string> chosen;
  auto key = std::make_pair(preferred, utf8Name);
  auto it = chosen.find(key);
  if (it != chosen.end()) return it->second;
  const sf::String name = sf::String::fromUtf8(utf8Name.begin(), utf8Name.end());
  std::string font = preferred;
  if (!maps.covers(preferred, name))
    for (const char* fallback : {"NotoSans-Bold", "NotoSansJP-Bold", "NotoSansSC-Bold"})
      if (maps.covers(fallback, name)) {
        font = fallback;
        break;
      }
  chosen[key] = font;
  return font;
}
