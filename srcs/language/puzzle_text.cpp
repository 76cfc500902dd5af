/*
 * Reads a puzzle file into a PuzzleText plus a list of line-numbered errors. readPuzzleText checks
 * the size and the first line, then takes each later line as a comment, a "key: value" line handed
 * to readKey, or a row of the board or solution block that the last such key opened. readKey
 * checks for repeats and passes each value to its reader, which stores into the PuzzleText through
 * the shared Reader and reports through Reader::fail. checkWhole then checks what only the whole
 * file shows. Most errors do not stop the reading, so one pass reports many, sorted by line at the
 * end.
 */
#include "language/puzzle_text.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "language/grid.hpp"
#include "language/palette_rule.hpp"

namespace {
// A line of the file with its number.
struct Line {
  // 1-based line in the file; blank and comment lines are counted too.
  int number = 0;
  std::string text;
};

// The state of one reading, shared by all the readers below; puzzle and errors refer into the
// PuzzleReading being returned.
struct Reader {
  Reader(PuzzleText& p, std::vector<PuzzleError>& e) : puzzle(p), errors(e) {}
  PuzzleText& puzzle;
  std::vector<PuzzleError>& errors;
  std::map<std::string, int> seen;  // single keys: where each was given
  // Raw lines gathered under board: and solution:, made into rows only by checkWhole once the
  // world is known.
  std::vector<Line> boardRows, solutionRows;
  // One line number per stored instance, pushed together with it.
  std::vector<int> instanceLines;
  bool helpGiven = false;
  // Line numbers of these keys, 0 when the key is absent, which is how checkWhole asks whether
  // each was given.
  int boardLine = 0, worldLine = 0, startLine = 0, outputsLine = 0, unlimitedLine = 0;

  void fail(int line, std::string message) { errors.push_back({line, std::move(message)}); }
};

// Trims blanks and tabs only; a string of nothing else gives "".
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits the file into lines: Windows ends and a missing last newline are fine.
std::vector<Line> splitLines(const std::string& bytes) {
  std::vector<Line> lines;
  size_t start = 0;
  int number = 1;
  while (start <= bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (!(end == bytes.size() && text.empty())) lines.push_back({number, text});
    start = end + 1;
    ++number;
  }
  return lines;
}

// Valid UTF-8, with no control characters: tabs become blanks, the others
// go. False when the bytes are not UTF-8.
bool cleanText(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size();) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    // The lead byte sets the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
    // 11110xxx gives 4; a continuation byte or any other lead byte gives 0 and fails.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > in.size()) return false;
    uint32_t code = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < length; ++k) {
      unsigned char follow = static_cast<unsigned char>(in[i + k]);
      // Each following byte must be 10xxxxxx; its low six bits are appended to the code point.
      if ((follow & 0xC0) != 0x80) return false;
      code = (code << 6) | (follow & 0x3F);
    }
    static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms such as C0 80 for U+0000, code points past U+10FFFF, and the
    // surrogate range U+D800..U+DFFF.
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    // C0 controls, DEL and the C1 controls U+0080..U+009F are dropped; every other code point
    // keeps its original bytes.
    if (code == '\t')
      out += ' ';
    else if (code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0))
      out.append(in, i, length);
    i += length;
  }
  // Trimmed after the tabs became blanks, so a value of tabs alone comes out empty.
  out = trim(out);
  return true;
}

// Characters (code points) of valid UTF-8.
int characterCount(const std::string& s) {
  int count = 0;
  // Counts every byte that is not a 10xxxxxx continuation byte, which is one per code point of
  // valid UTF-8.
  for (unsigned char c : s) count += (c & 0xC0) != 0x80;
  return count;
}

// The words of a list: blanks and commas both separate.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::string word;
  for (char c : s) {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

std::optional<int64_t> integerOf(const std::string& s) {
  // A sign is taken only with something after it, so "-" alone fails the digit check; a limit of
  // 12 characters keeps v far inside int64_t. "+42" gives 42, and "4a" gives nothing.
  size_t i = s.size() > 1 && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size() || s.size() > 12) return std::nullopt;
  int64_t v = 0;
  for (size_t k = i; k < s.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(s[k]))) return std::nullopt;
    v = v * 10 + (s[k] - '0');
  }
  return s[0] == '-' ? -v : v;
}

// An integer in min..max, or an error naming what it is.
bool readNumber(Reader& r, int line, const std::string& word, const std::string& what, int64_t min, int64_t max,
                int64_t& value) {
  std::optional<int64_t> v = integerOf(word);
  if (!v) {
    r.fail(line, what + " \"" + word + "\" is not a whole number");
    return false;
  }
  if (*v < min || *v > max) {
    r.fail(line, what + " " + word + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return false;
  }
  value = *v;
  return true;
}

// A list of cans: at least one, each in -99..99.
bool readCans(Reader& r, int line, const std::string& text, const std::string& what, int minCount, int maxCount,
              std::vector<int32_t>& cans) {
  cans.clear();
  bool ok = true;
  // Every bad word is reported, not just the first, before the count is checked.
  for (const std::string& w : words(text)) {
    int64_t v = 0;
    if (readNumber(r, line, w, "a can", -kMaxCan, kMaxCan, v))
      cans.push_back(static_cast<int32_t>(v));
    else
      ok = false;
  }
  if (!ok) return false;
  if (static_cast<int>(cans.size()) < minCount || static_cast<int>(cans.size()) > maxCount) {
    r.fail(line, what + " has " + std::to_string(cans.size()) + " cans; it takes " + std::to_string(minCount) + " to " +
                     std::to_string(maxCount));
    return false;
  }
  return true;
}

// Items are "N", "low..high" or "C x item", separated by blanks or commas: "3 x 1..30, 5" gives 3
// cans in 1..30, then a 5..5 item with InputItem's default count. The recipe is stored only when
// every item is valid.
void readRecipe(Reader& r, int line, const std::string& value) {
  std::vector<std::string> w = words(value);
  std::vector<InputItem> recipe;
  int total = 0;
  bool ok = true;
  for (size_t i = 0; i < w.size(); ++i) {
    InputItem item;
    int64_t n = 0;
    if (i + 1 < w.size() && lower(w[i + 1]) == "x") {
      // A bad count or a trailing "C x" ends the line's reading at once; bad numbers and ranges
      // below only skip their own item, so the rest still get reported.
      if (!readNumber(r, line, w[i], "the count", 1, kMaxInputCans, n)) return;
      item.count = static_cast<int>(n);
      i += 2;
      if (i >= w.size()) {
        r.fail(line, "\"" + w[i - 2] + " x\" needs an item after it");
        return;
      }
    }
    const std::string& word = w[i];
    // Searching from index 1 leaves a word that opens with ".." unsplit, so it fails as a number;
    // "-5..5" splits into -5 and 5.
    size_t dots = word.find("..", 1);
    int64_t low = 0, high = 0;
    if (dots != std::string::npos) {
      if (!readNumber(r, line, word.substr(0, dots), "the low end", -kMaxCan, kMaxCan, low) ||
          !readNumber(r, line, word.substr(dots + 2), "the high end", -kMaxCan, kMaxCan, high)) {
        ok = false;
        continue;
      }
      if (low > high) {
        r.fail(line, "the range " + word + " runs downward; write it low..high");
        ok = false;
        continue;
      }
    } else if (readNumber(r, line, word, "a can", -kMaxCan, kMaxCan, low)) {
      high = low;
    } else {
      ok = false;
      continue;
    }
    item.low = static_cast<int32_t>(low);
    item.high = static_cast<int32_t>(high);
    // The total is checked against kMaxInputCans only after all items are read.
    total += item.count;
    recipe.push_back(item);
  }
  if (!ok) return;
  if (recipe.empty()) return r.fail(line, "inputs: needs at least one item (\"5\", \"1..30\" or \"3 x 1..30\")");
  if (total > kMaxInputCans)
    return r.fail(line, "inputs: makes " + std::to_string(total) + " cans; a tower holds at most " +
                            std::to_string(kMaxInputCans));
  r.puzzle.recipe = recipe;
}

// Names match case-insensitively; an unknown word is reported while the known ones still set their
// bits, and an empty value gives an empty mask.
void readUnlimited(Reader& r, int line, const std::string& value) {
  int32_t mask = 0;
  for (const std::string& w : words(value)) {
    bool found = false;
    for (int slot = 0; slot < kPaletteKinds; ++slot) {
      if (lower(kindName(paletteKind(slot))) == lower(w)) {
        mask |= paletteKind(slot);
        found = true;
      }
    }
    if (!found)
      r.fail(line, "\"" + w + "\" is no kind; the kinds are In Out Floor Direction Jump Dup If Pop Math Nb Swap Comp Mag");
  }
  r.puzzle.unlimitedKinds = mask;
}

// Splits at the first "->": the tower may hold no can and the eater 1 to kMaxExpectedCans; a bad
// tower skips the eater's check.
void readInstance(Reader& r, int line, const std::string& value) {
  size_t arrow = value.find("->");
  if (arrow == std::string::npos) return r.fail(line, "an instance is \"inputs -> expected cans\", as \"3 7 -> 9 21\"");
  RobustnessSet set;
  if (!readCans(r, line, value.substr(0, arrow), "the instance's tower", 0, kMaxInputCans, set.inputs)) return;
  if (!readCans(r, line, value.substr(arrow + 2), "the instance's eater", 1, kMaxExpectedCans, set.expected)) return;
  r.puzzle.instances.push_back(set);
  r.instanceLines.push_back(line);
}

// On any failure out keeps its previous value; the limit counts code points, not bytes.
void readText(Reader& r, int line, const std::string& value, const std::string& key, int maxCharacters,
              std::string& out) {
  std::string clean;
  if (!cleanText(value, clean)) return r.fail(line, key + ": is not UTF-8 text");
  if (clean.empty()) return r.fail(line, key + ": is empty");
  int n = characterCount(clean);
  if (n > maxCharacters)
    return r.fail(line, key + ": has " + std::to_string(n) + " characters, more than " + std::to_string(maxCharacters));
  out = clean;
}

void readHelp(Reader& r, int line, const std::string& value) {
  // Set before any check, so a refused page does not also raise the missing-help error.
  r.helpGiven = true;
  std::string clean, wrapped;
  if (!cleanText(value, clean)) return r.fail(line, "help: is not UTF-8 text");
  if (clean.empty()) return r.fail(line, "help: is empty");
  // The page must wrap into the help box here, but it is stored unwrapped; the builder wraps it
  // again.
  if (!wrapHelpPage(clean, wrapped))
    return r.fail(line, "the help page does not fit " + std::to_string(kHelpPageLines) + " lines of " +
                            std::to_string(kHelpLineCharacters) + " characters");
  if (static_cast<int>(r.puzzle.help.size()) == kMaxHelpPages)
    return r.fail(line, "a puzzle has at most " + std::to_string(kMaxHelpPages) + " help pages");
  r.puzzle.help.push_back(clean);
}

// A single key may appear once; a repeated key may appear any number of times, within its own
// limit.
const char* const kSingleKeys[] = {"title", "author", "world", "start", "unlimited", "inputs",
                                   "tests", "outputs", "board", "solution"};
const char* const kRepeatedKeys[] = {"test", "help", "instance"};

// A key line starts with a word of letters and a colon. Board rows never
// do: a row holds no letter but p g h l v, and no key is made of those only.
bool splitKey(const std::string& text, std::string& key, std::string& value) {
  size_t i = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
  // A key needs at least two letters followed directly by the colon, so " title:" with a leading
  // blank, or "x:", is no key.
  if (i < 2 || i >= text.size() || text[i] != ':') return false;
  std::string word = lower(text.substr(0, i));
  if (word.find_first_not_of("pghlv") == std::string::npos) return false;
  key = word;
  value = trim(text.substr(i + 1));
  return true;
}

// block is set to the board or solution block for those keys and left untouched otherwise; the
// caller has just cleared it.
void readKey(Reader& r, int line, const std::string& key, const std::string& value, std::vector<Line>*& block) {
  bool single = std::find(std::begin(kSingleKeys), std::end(kSingleKeys), key) != std::end(kSingleKeys);
  bool repeated = std::find(std::begin(kRepeatedKeys), std::end(kRepeatedKeys), key) != std::end(kRepeatedKeys);
  if (!single && !repeated) return r.fail(line, "\"" + key + ":\" is not a key of a puzzle");
  if (single) {
    // A repeated single key is refused before its value is read, so the first one stands.
    auto it = r.seen.find(key);
    if (it != r.seen.end())
      return r.fail(line, key + ": is given twice (first on line " + std::to_string(it->second) + ")");
    r.seen[key] = line;
  }
  PuzzleText& p = r.puzzle;
  int64_t n = 0;
  if (key == "board" || key == "solution") {
    // Text after the key is refused, but the block still opens.
    if (!value.empty()) r.fail(line, "the rows go on the lines after \"" + key + ":\"");
    block = key == "board" ? &r.boardRows : &r.solutionRows;
    if (key == "board")
      r.boardLine = line;
    else
      p.solutionLine = line;
  } else if (key == "title") {
    readText(r, line, value, key, kMaxTitleCharacters, p.title);
  } else if (key == "author") {
    readText(r, line, value, key, kMaxAuthorCharacters, p.author);
  } else if (key == "world") {
    r.worldLine = line;
    if (lower(value) == "light")
      p.world = World::Light;
    else if (lower(value) == "dark")
      p.world = World::Dark;
    else
      r.fail(line, "the world is light or dark, not \"" + value + "\"");
  } else if (key == "start") {
    r.startLine = line;
    if (readNumber(r, line, value, "the start height", -3, 3, n)) p.startHeight = static_cast<int>(n);
  } else if (key == "unlimited") {
    r.unlimitedLine = line;
    readUnlimited(r, line, value);
  } else if (key == "inputs") {
    p.inputsLine = line;
    readRecipe(r, line, value);
  } else if (key == "tests") {
    if (readNumber(r, line, value, "the number of random tests", 0, kMaxRandomTests, n))
      p.randomTests = static_cast<int>(n);
  } else if (key == "outputs") {
    r.outputsLine = line;
    if (readNumber(r, line, value, "the number of outputs", 1, kMaxExpectedCans, n)) p.outputs = static_cast<int>(n);
  } else if (key == "test") {
    std::vector<int32_t> cans;
    // Checked before reading, so the extra line is refused whatever it holds.
    if (static_cast<int>(p.fixedTests.size()) == kMaxFixedTests)
      return r.fail(line, "a puzzle has at most " + std::to_string(kMaxFixedTests) + " test: lines");
    if (readCans(r, line, value, "the test", 1, kMaxInputCans, cans)) {
      p.fixedTests.push_back(cans);
      p.fixedTestLines.push_back(line);
    }
  } else if (key == "help") {
    readHelp(r, line, value);
  } else if (key == "instance") {
    if (static_cast<int>(p.instances.size()) == kMaxInstances)
      return r.fail(line, "a puzzle lists at most " + std::to_string(kMaxInstances) + " instances");
    readInstance(r, line, value);
  }
}

// The rows of a block: each padded to 7 blanks, the blank rows at its end
// dropped (chats cut them) and made up again for the world's count.
std::vector<std::string> readRows(Reader& r, const std::vector<Line>& block, const char* name, int wanted) {
  // Trailing blank lines of the block are dropped before the row count is checked.
  size_t used = block.size();
  while (used > 0 && trim(block[used - 1].text).empty()) --used;
  std::vector<std::string> rows;
  for (size_t i = 0; i < used; ++i) {
    const Line& row = block[i];
    std::string text = row.text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // One row too many refuses the whole block: it returns no rows at all.
    if (static_cast<int>(i) == wanted) {
      r.fail(row.number, std::string("the ") + name + " has more than " + std::to_string(wanted) + " rows, the " +
                             (wanted == kRows ? "light" : "dark") + " world's count");
      return {};
    }
    // An over-long row is reported and left out of the rows.
    if (text.size() > static_cast<size_t>(kColumns)) {
      r.fail(row.number, "a row has 7 cells; this one has " + std::to_string(text.size()) + " characters");
      continue;
    }
    for (size_t c = 0; c < text.size(); ++c) {
      // Only the first bad character of a row is reported; the row is still kept.
      if (text[c] != ' ' && valueOfCharacter(text[c]) < 0) {
        unsigned char b = static_cast<unsigned char>(text[c]);
        std::string shown = b >= 32 && b < 127 ? std::string("'") + text[c] + "'" : "byte " + std::to_string(b);
        r.fail(row.number, "column " + std::to_string(c + 1) + ": " + shown + " is not a monster");
        break;
      }
    }
    rows.push_back(text + std::string(kColumns - text.size(), ' '));
  }
  rows.resize(static_cast<size_t>(wanted), std::string(kColumns, ' '));
  return rows;
}

void checkWhole(Reader& r) {
  PuzzleText& p = r.puzzle;
  auto missing = [&](const char* what) { r.fail(1, std::string("the puzzle has no ") + what); };
  if (!r.seen.count("title")) missing("title: line");
  if (!r.seen.count("world")) missing("world: line");
  if (!r.seen.count("board")) missing("board: block");
  if (!r.helpGiven) missing("help: line");
  if (p.world == World::Light && r.startLine) r.fail(r.startLine, "start: is for a dark world only");
  int wanted = p.world == World::Dark ? kRows * kFloors : kRows;
  if (r.boardLine) p.board = readRows(r, r.boardRows, "board", wanted);
  if (p.solutionLine) {
    p.solution = readRows(r, r.solutionRows, "solution", wanted);
    bool blank = std::all_of(p.solution.begin(), p.solution.end(),
                             [](const std::string& row) { return row.find_first_not_of(' ') == std::string::npos; });
    if (blank) r.fail(p.solutionLine, "the solution is empty");
  }

  bool hasSolution = p.solutionLine != 0;
  bool hasInstances = !r.instanceLines.empty();
  // A file carries either a solution, from which the instances are made, or instances, but never
  // both; the error points at the first instance line.
  if (hasSolution && hasInstances)
    r.fail(r.instanceLines.front(), "a puzzle with a solution lists no instance: lines (the tool makes them)");
  if (!hasSolution && !hasInstances) missing("solution: block and no instance: lines");
  if (hasSolution && !p.inputsLine) missing("inputs: line");
  if (!hasSolution && r.outputsLine) r.fail(r.outputsLine, "outputs: goes with a solution");
  if (hasInstances && !hasSolution) {
    size_t fixed = p.fixedTests.size();
    // With 2 test: lines and tests: 3, a shared file needs 6 instances: the scoring one, then one
    // per test, then the random ones.
    size_t needed = 1 + fixed + static_cast<size_t>(p.randomTests);
    if (p.instances.size() < needed)
      r.fail(r.instanceLines.back(), "the puzzle lists " + std::to_string(p.instances.size()) +
                                         " instances; it needs at least " + std::to_string(needed) +
                                         " (the scoring one, one per test: line and one per random test)");
    // The message numbers instances from 1, so the first test's instance is instance 2.
    for (size_t i = 0; i < fixed && 1 + i < p.instances.size(); ++i)
      if (p.instances[1 + i].inputs != p.fixedTests[i])
        r.fail(r.instanceLines[1 + i], "instance " + std::to_string(2 + i) + " should hold the cans of the test: on line " +
                                           std::to_string(p.fixedTestLines[i]));
  }
  if (p.solutionLine && !p.board.empty() && !p.solution.empty()) {
    if (auto v = firstPaletteViolation(p.board, p.unlimitedKinds, p.solution)) {
      // Only a dark world names the floor; a light board has kRows rows on a single floor.
      std::string floor = p.world == World::Dark ? " on floor " + floorName(heightOfFloorIndex(v->floor)) : "";
      r.fail(p.solutionLine, "the solution uses " + std::to_string(v->used) + " " + kindName(v->kind) + floor +
                                 " where the puzzle offers " + std::to_string(v->offered) +
                                 (v->offered == 0 ? " (name it in unlimited: or put it on the board)" : ""));
    }
  }
}
}  // namespace

// Greedy wrap on blanks: a word joins the last line when it fits with one separating blank, and
// otherwise starts a new line; doubled blanks give empty words, which are skipped. A word wider
// than a line, or more than kHelpPageLines lines, fails; empty text gives an empty page.
bool wrapHelpPage(const std::string& text, std::string& wrapped) {
  std::vector<std::string> lines(1);
  wrapped.clear();
  std::string word;
  auto place = [&](const std::string& w) {
    if (w.empty()) return true;
    if (characterCount(w) > kHelpLineCharacters) return false;
    std::string& last = lines.back();
    if (last.empty())
      last = w;
    else if (characterCount(last) + 1 + characterCount(w) <= kHelpLineCharacters)
      last += " " + w;
    else
      lines.push_back(w);
    return true;
  };
  for (char c : text) {
    if (c == ' ') {
      if (!place(word)) return false;
      word.clear();
    } else {
      word += c;
    }
  }
  if (!place(word)) return false;
  if (static_cast<int>(lines.size()) > kHelpPageLines) return false;
  // Lines are joined by newlines, with none after the last.
  for (size_t i = 0; i < lines.size(); ++i) wrapped += (i ? "\n" : "") + lines[i];
  return true;
}

PuzzleReading readPuzzleText(const std::string& bytes) {
  PuzzleReading reading;
  Reader r{reading.puzzle, reading.errors};
  // Checked before anything is split, and it is then the only error reported.
  if (bytes.size() > kMaxPuzzleFileBytes) {
    r.fail(1, "the file has " + std::to_string(bytes.size()) + " bytes; a puzzle has at most " +
                  std::to_string(kMaxPuzzleFileBytes));
    return reading;
  }
  std::vector<Line> lines = splitLines(bytes);
  std::string first = lines.empty() ? "" : trim(lines[0].text);
  if (first.rfind("\xEF\xBB\xBF", 0) == 0) first = trim(first.substr(3));  // a byte-order mark
  if (first != kPuzzleHeader) {
    // A line that starts like the header but differs gets a message that quotes both.
    if (first.rfind("zarbolt puzzle ", 0) == 0)
      r.fail(1, "this game reads \"" + std::string(kPuzzleHeader) + "\" files, not \"" + first + "\"");
    else
      r.fail(1, "the first line of a puzzle is \"" + std::string(kPuzzleHeader) + "\"");
    return reading;
  }
  std::vector<Line>* block = nullptr;
  for (size_t i = 1; i < lines.size(); ++i) {
    const Line& line = lines[i];
    // Only a ';' in the first column makes a comment; comment lines are skipped without closing an
    // open block.
    if (line.text.rfind(";", 0) == 0) continue;
    std::string key, value;
    if (splitKey(line.text, key, value)) {
      // Every key closes the open block; readKey opens a new one for board: and solution:.
      block = nullptr;
      readKey(r, line.number, key, value, block);
    } else if (block) {
      // Inside a block every other line, blank ones too, is a row; readRows drops the blank ones
      // at the end.
      block->push_back(line);
    } else if (!trim(line.text).empty()) {
      // Outside a block, blank lines are allowed.
      r.fail(line.number, "not a \"key: value\" line");
    }
  }
  // Runs even after line errors, so missing keys are reported in the same pass.
  checkWhole(r);
  std::stable_sort(reading.errors.begin(), reading.errors.end(),
                   [](const PuzzleError& a, const PuzzleError& b) { return a.line < b.line; });
  return reading;
}

// Writes the form readRecipe reads back: a count of 1 is left out and a single value has no range,
// as in "3 x 1..30, 5".
std::string printRecipe(const std::vector<InputItem>& recipe) {
  std::string out;
  for (const InputItem& item : recipe) {
    if (!out.empty()) out += ", ";
    if (item.count != 1) out += std::to_string(item.count) + " x ";
    out += std::to_string(item.low);
    if (item.high != item.low) out += ".." + std::to_string(item.high);
  }
  return out;
}

// Kind names in slot order, separated by blanks, as readUnlimited reads them.
std::string printKindNames(int32_t kinds) {
  std::string out;
  for (int slot = 0; slot < kPaletteKinds; ++slot) {
    if (!(kinds & paletteKind(slot))) continue;
    if (!out.empty()) out += ' ';
    out += kindName(paletteKind(slot));
  }
  return out;
}
