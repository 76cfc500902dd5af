#include "localization/text_file_format.hpp"

#include <set>

namespace {

std::string location(const std::string& name, int lineNumber) {
  // For example, ("strings", 12) gives "strings:12: ".
  return name + ":" + std::to_string(lineNumber) + ": ";
}

std::string unescape(const std::string& text, const std::string& where) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Only the first tab splits key from text. Requiring \t for any later tab keeps the text
    // round-tripping through escapeText.
    if (c == '\t') throw TextFileError(where + "a tab inside a text must be written \\t");
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 == text.size()) throw TextFileError(where + "a lone backslash ends the text (write \\\\)");
    char next = text[++i];
    if (next == 'n')
      out += '\n';
    else if (next == 't')
      out += '\t';
    else if (next == '\\')
      out += '\\';
    else
      throw TextFileError(where + "unknown escape \\" + std::string(1, next) + " (only \\n, \\t and \\\\)");
  }
  return out;
}

}  // namespace

bool isValidUtf8(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    int extra;
    unsigned codePoint;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      codePoint = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      codePoint = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      codePoint = c & 0x07;
    } else {
      return false;
    }
    // The sequence is truncated when its last continuation byte would lie past the end.
    if (i + extra >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char follow = static_cast<unsigned char>(bytes[i + k]);
      if ((follow & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (follow & 0x3F);
    }
    static const unsigned kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms are rejected: C0 80 decodes to 0, which is below 0x80. Surrogates and values
    // above 0x10FFFF are rejected too.
    if (codePoint < kSmallest[extra] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

TextEntries parseTextFile(const std::string& contents, const std::string& name) {
  TextEntries entries;
  std::set<std::string> seen;
  size_t start = 0;
  // A byte-order mark some editors add is not part of the first line.
  if (contents.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
  int lineNumber = 0;
  // A final newline sets start to the size, so no empty phantom line follows it.
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    std::string line = contents.substr(start, end - start);
    start = end + 1;
    // Skipped lines are counted too, so error locations match the file's real line numbers.
    ++lineNumber;
    // Lines ending in CRLF lose the CR, so keys and texts are the same as in LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = location(name, lineNumber);
    if (!isValidUtf8(line)) throw TextFileError(where + "not valid UTF-8");
    size_t tab = line.find('\t');
    if (tab == std::string::npos) throw TextFileError(where + "no tab between key and text");
    std::string key = line.substr(0, tab);
    if (key.empty()) throw TextFileError(where + "empty key");
    if (key.find(' ') != std::string::npos) throw TextFileError(where + "a key holds no space: \"" + key + "\"");
    // A key seen earlier is refused, and the entries keep the file's order.
    if (!seen.insert(key).second) throw TextFileError(where + "key \"" + key + "\" given twice");
    entries.emplace_back(key, unescape(line.substr(tab + 1), where));
  }
  return entries;
}

std::string escapeText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}
