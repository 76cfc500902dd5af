#pragma once
// A puzzle a player publishes: checked as the check tool checks a file (its
// solution run on every instance), then kept only in its shared form, with
// the publishing account's name as its author. The leaderboard server and
// the local database publish through this one function.

#include <cstddef>
#include <string>

#include "language/headless_runner.hpp"

// The largest author's form accepted; a dark puzzle with full help takes about 4 KB.
constexpr size_t kMaxPublishedPuzzleBytes = 12 * 1024;
// How many puzzles one account may have published at a time.
constexpr int kMaxPuzzlesPerAccount = 50;
// Rows in one page of the list of published puzzles.
constexpr int kPublishedPuzzlesPerPage = 20;

enum class PuzzleSort { New, Plays, Solved };
// "new", "plays", "solved"; false for any other word.
bool parsePuzzleSort(const std::string& word, PuzzleSort& sort);
const char* puzzleSortWord(PuzzleSort sort);

struct PuzzlePublication {
  bool ok = false;
  // Why it was refused: one line per error ("line 12: ..."), joined by '\n'.
  std::string reason;
  std::string id;          // 16 hex digits
  std::string title;       // cleaned
  std::string author;      // as the shared form names it
  bool dark = false;
  std::string sharedText;  // what is stored and fetched
};

// authorForm: the file as its author wrote it, solution included (a shared
// form is refused: nothing would show that its instances can be won).
// authorName: the publishing account's name. Invisible and text-direction
// characters are dropped from every text before it is read.
PuzzlePublication preparePublication(const std::string& authorForm, const std::string& authorName,
                                     HeadlessRunner& runner);

