/*
 * Checks a puzzle's author form before publishing. The form must fit the size limit, load, and
 * carry a solution. Its shared text, with a cleaned and shortened author name, must then load back
 * with the same id. A failure leaves ok false with a reason; success fills the id, title, dark
 * flag and author. Sort orders also map to and from their words here.
 */
#include "online/puzzle_publication.hpp"

#include "language/puzzle.hpp"
#include "online/leaderboard_snapshot.hpp"

namespace {
// The first `count` characters of valid UTF-8.
std::string firstCharacters(const std::string& text, int count) {
  size_t i = 0;
  for (int n = 0; i < text.size(); ++i) {
    // Only lead bytes count, so continuation bytes (10xxxxxx) stay with their character; for
    // "héllo" and count 2, the loop stops at index 3 and keeps "hé". Shorter text is kept whole.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == count) break;
  }
  return text.substr(0, i);
}

std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string errorLines(const std::vector<PuzzleError>& errors) {
  std::string out;
  for (const PuzzleError& e : errors) {
    if (!out.empty()) out += '\n';
    out += (e.line > 0 ? "line " + std::to_string(e.line) + ": " : std::string()) + e.message;
  }
  return out;
}
}  // namespace

bool parsePuzzleSort(const std::string& word, PuzzleSort& sort) {
  for (PuzzleSort s : {PuzzleSort::New, PuzzleSort::Plays, PuzzleSort::Solved})
    if (word == puzzleSortWord(s)) {
      sort = s;
      return true;
    }
  return false;
}

const char* puzzleSortWord(PuzzleSort sort) {
  switch (sort) {
    case PuzzleSort::Plays: return "plays";
    case PuzzleSort::Solved: return "solved";
    // New falls through to the same "new" as any unlisted value, so parsePuzzleSort reads each
    // word back to its sort.
    case PuzzleSort::New: break;
  }
  return "new";
}

PuzzlePublication preparePublication(const std::string& authorForm, const std::string& authorName,
                                     HeadlessRunner& runner) {
  PuzzlePublication out;
  if (authorForm.size() > kMaxPublishedPuzzleBytes) {
    out.reason = "the puzzle has " + std::to_string(authorForm.size()) + " bytes, more than " +
                 std::to_string(kMaxPublishedPuzzleBytes);
    return out;
  }
  PuzzleLoad load = loadPuzzle(withoutInvisibleCharacters(authorForm), runner);
  if (!load.puzzle) {
    out.reason = errorLines(load.errors);
    // An empty error list still gives a reason, so a failure never has an empty reason.
    if (out.reason.empty()) out.reason = "the puzzle cannot be read";
    return out;
  }
  if (!load.puzzle->hasSolution()) {
    out.reason = "publish the author's form, with its solution: the shared form cannot show that it can be won";
    return out;
  }
  out.author = firstCharacters(trimmed(cleanUntrustedName(authorName)), kMaxAuthorCharacters);
  out.sharedText = sharedPuzzleText(*load.puzzle, out.author);
  // What is stored must read back as the same puzzle, or nobody could play it.
  PuzzleLoad back = loadPuzzle(out.sharedText, runner);
  if (!back.puzzle || back.puzzle->id() != load.puzzle->id()) {
    out.reason = "the puzzle's shared form does not read back as the same puzzle";
    out.sharedText.clear();
    return out;
  }
  out.ok = true;
  out.id = load.puzzle->id();
  out.title = load.puzzle->title();
  out.dark = load.puzzle->dark();
  // The read-back author is used only when the cleaned name was empty.
  if (out.author.empty()) out.author = back.puzzle->text().author;
  return out;
}
