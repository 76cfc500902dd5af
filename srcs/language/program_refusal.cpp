/*
 * Builds the translated message shown when a pasted program is refused. Each error picks a
 * translation key, with dark and light worlds having their own keys for the palette errors.
 * fillPlaceholders then puts the problem's line, column, counts, kind characters or floor name
 * into the key's {name} marks. The level overload only builds a ProgramHome and defers to the
 * other.
 */
#include "language/program_refusal.hpp"

#include <cstdio>

#include "language/level_index.hpp"
#include "localization/translation_table.hpp"

std::string fillPlaceholders(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + name + "}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

namespace {
// A character as the player can read it: quoted when printable, else its byte.
std::string shownCharacter(unsigned char byte) {
  // Bytes 33 to 126 come quoted; a blank comes as 0x20, a tab as 0x09, and any other control byte
  // or byte above 126 also as hex.
  if (byte > 32 && byte < 127) return std::string("\"") + static_cast<char>(byte) + "\"";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return hex;
}
}  // namespace

std::string refusalText(const ProgramTextProblem& p, int levelIndex) {
  return refusalText(p, ProgramHome::ofLevel(levelIndex));
}

std::string refusalText(const ProgramTextProblem& p, const ProgramHome& home) {
  const bool dark = home.dark;
  const std::string line = std::to_string(p.line);
  const std::string kind = "\"" + kindCharacters(p.violation.kind) + "\"";
  // The violation holds a floor index, which is turned into a height before it is named.
  const std::string floor = floorName(heightOfFloorIndex(p.violation.floor));
  const std::string wanted = std::to_string(dark ? kRows * kFloors : kRows);
  switch (p.error) {
    case ProgramTextError::None:
      return "";
    case ProgramTextError::NotAProgram:
      return translate("pasteNotProgram");
    case ProgramTextError::BadHeader:
      return translate("pasteBadHeader");
    case ProgramTextError::OtherLevel:
      return fillPlaceholders(translate("pasteOtherLevel"),
                              {{"level", levelIdentifier(p.level)},
                               {"world", translate(isDarkLevel(p.level) ? "levelDW" : "levelLW")}});
    case ProgramTextError::OtherPuzzle:
      return translate("pasteOtherPuzzle");
    case ProgramTextError::RowCount:
    // Both use the row-count message, with the wanted size taken from the home's world.
    case ProgramTextError::WorldSize:
      return fillPlaceholders(translate("pasteRowCount"), {{"wanted", wanted}, {"rows", std::to_string(p.rows)}});
    case ProgramTextError::RowLength:
      return fillPlaceholders(translate("pasteRowLength"), {{"line", line}, {"length", std::to_string(p.length)}});
    case ProgramTextError::BadCharacter:
      return fillPlaceholders(translate("pasteBadCharacter"),
                              {{"line", line}, {"column", std::to_string(p.column)}, {"char", shownCharacter(p.byte)}});
    case ProgramTextError::KindNotOffered:
      return fillPlaceholders(translate(dark ? "pasteNotOffered" : "pasteNotOfferedLight"),
                              {{"kind", kind}, {"floor", floor}});
    case ProgramTextError::TooManyOfKind:
      return fillPlaceholders(translate(dark ? "pasteTooMany" : "pasteTooManyLight"),
                              {{"kind", kind},
                               {"floor", floor},
                               {"used", std::to_string(p.violation.used)},
                               {"offered", std::to_string(p.violation.offered)}});
  }
  // Reached only for a value outside the listed errors.
  return "";
}
