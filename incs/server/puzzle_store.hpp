#pragma once
// The players' published puzzles in PostgreSQL: each in its shared form, with
// its three boards beside the level boards, the accounts that fetched it and
// its counts of plays and solvers kept on its row.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/puzzle_publication.hpp"
#include "server/connection_pool.hpp"

struct StoredPuzzle {
  std::string id, title, author;
  bool dark = false;
  uint32_t account = 0;     // who published it
  long long published = 0;  // unix seconds
  int plays = 0, solvers = 0;
  std::string text;  // the shared form (empty in a list)
};

// What publishing did: stored it, found it published before, or refused it
// because the account has as many as it may.
struct PuzzleStored {
  bool isNew = false;
  bool overLimit = false;
  StoredPuzzle puzzle;
};

struct PuzzlePage {
  std::vector<StoredPuzzle> puzzles;
  int total = 0;  // puzzles published in all
};

enum class PuzzleRemoval { Removed, NotThere, NotTheirs };

class PuzzleStore {
 public:
  explicit PuzzleStore(ConnectionPool& pool) : pool_(pool) {}

  // Stores a checked publication with its three empty boards, in one
  // transaction; a puzzle with the same id stays as it was.
  PuzzleStored publish(uint32_t account, const PuzzlePublication& publication, int maxPerAccount);
  // page is 1-based.
  PuzzlePage list(PuzzleSort sort, int page, int perPage);
  // The puzzle with its shared form; a player (account not 0) counts as a play, once.
  std::optional<StoredPuzzle> fetch(const std::string& id, uint32_t player);
  // Only the shared form, and nothing counted (for the server's parsed puzzles).
  std::optional<std::string> sharedText(const std::string& id);
  // The puzzle, its plays and its boards with their entries, history and
  // summaries, in one transaction: by its publisher, or anyone's by the administrator.
  PuzzleRemoval remove(const std::string& id, uint32_t account, bool admin);

 private:
  ConnectionPool& pool_;
};

// 16 lowercase hex digits, as a puzzle's id is written.
bool isPuzzleId(const std::string& text);
