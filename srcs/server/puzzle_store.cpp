/*
 * Reads and writes published puzzles in the database. Each method does its work in one
 * `pool_.transact` call and resets its result at the start of the lambda, so the value returned
 * comes only from the last run. Publishing adds the puzzle, one board per board kind with its
 * summary, and bumps the account's `writes` counter. Removal locks the boards' summaries and then
 * the puzzle before deleting the dependent rows and the puzzle.
 */
#include "server/puzzle_store.hpp"

#include "online/leaderboard_names.hpp"
#include "server/board_summaries.hpp"

namespace {
// The column order here is what `puzzleOf` reads by index (0 to 7), and `text` lands at index 8 in
// the second query. `published` comes back as whole epoch seconds.
#define PUZZLE_FIELDS "id, title, author, dark, account, extract(epoch FROM published)::bigint, plays, solvers"
const char* kPuzzleColumns = "SELECT " PUZZLE_FIELDS " FROM puzzles ";
// The same with the shared form last.
const char* kPuzzleColumnsAndText = "SELECT " PUZZLE_FIELDS ", text FROM puzzles ";
#undef PUZZLE_FIELDS

StoredPuzzle puzzleOf(const pqxx::row& r) {
  StoredPuzzle p;
  p.id = r[0].as<std::string>();
  p.title = r[1].as<std::string>();
  p.author = r[2].as<std::string>();
  p.dark = r[3].as<bool>();
  p.account = static_cast<uint32_t>(r[4].as<long long>());
  p.published = r[5].as<long long>();
  p.plays = r[6].as<int>();
  p.solvers = r[7].as<int>();
  return p;
}

// Each order ends with `published` and then `id`. Rows with equal counts and times then keep one
// order from page to page.
const char* orderOf(PuzzleSort sort) {
  switch (sort) {
    case PuzzleSort::Plays:
      return "ORDER BY plays DESC, published DESC, id ";
    case PuzzleSort::Solved:
      return "ORDER BY solvers DESC, published DESC, id ";
    case PuzzleSort::New:
      break;
  }
  return "ORDER BY published DESC, id ";
}
}  // namespace

// Accepts exactly 16 lowercase hex characters. Uppercase letters or 15 characters are refused.
bool isPuzzleId(const std::string& text) {
  return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

PuzzleStored PuzzleStore::publish(uint32_t account, const PuzzlePublication& publication, int maxPerAccount) {
  PuzzleStored out;
  pool_.transact([&](pqxx::work& w) {
    // Cleared at the start so that, if `transact` runs the lambda more than once, no field from an
    // earlier run survives.
    out = PuzzleStored{};
    const long long self = account;
    // The account's publications take turns, so that two at once cannot pass its limit together.
    w.exec_params("SELECT 1 FROM accounts WHERE id = $1 FOR UPDATE", self);
    // A puzzle already stored under this id is returned as it is, whoever published it, with
    // `isNew` false. This check comes before the limit, so a repeat publication never counts
    // against it.
    pqxx::result before = w.exec_params(std::string(kPuzzleColumns) + "WHERE id = $1", publication.id);
    if (!before.empty()) {
      out.puzzle = puzzleOf(before[0]);
      return;
    }
    // Counts the account's current puzzles. With `maxPerAccount` 5 and 5 rows, the sixth
    // publication gets `overLimit` and nothing is written.
    if (w.exec_params("SELECT count(*) FROM puzzles WHERE account = $1", self)[0][0].as<int>() >= maxPerAccount) {
      out.overLimit = true;
      return;
    }
    // Another account may publish the same puzzle at this moment: the first one keeps it.
    pqxx::result made = w.exec_params(
        "INSERT INTO puzzles(id, title, author, dark, account, text, bytes) VALUES($1, $2, $3, $4, $5, $6, $7) "
        "ON CONFLICT(id) DO NOTHING RETURNING id",
        publication.id, publication.title, publication.author, publication.dark, self, publication.sharedText,
        static_cast<int>(publication.sharedText.size()));
    // An empty `RETURNING` means a concurrent insert took the id first. Its row is read back and
    // returned, not the caller's.
    if (made.empty()) {
      out.puzzle = puzzleOf(w.exec_params(std::string(kPuzzleColumns) + "WHERE id = $1", publication.id)[0]);
      return;
    }
    // Creates one board per kind, at level -1, named "puzzle" + id + the kind's name. Each board's
    // summary is built in the same transaction.
    for (int k = 0; k < kBoardKinds; ++k) {
      int board = w.exec_params("INSERT INTO boards(name, level, kind, puzzle) VALUES($1, -1, $2, $3) RETURNING id",
                                "puzzle" + publication.id + kBoardKindNames[k], k, publication.id)[0][0]
                      .as<int>();
      rebuildBoardSummary(w, board);
    }
    // `read_connections` compares this counter to `reader.writes`, so a replica read waits until
    // the replica holds these new rows.
    w.exec_params("UPDATE accounts SET writes = writes + 1 WHERE id = $1", self);
    out.isNew = true;
    out.puzzle = puzzleOf(w.exec_params(std::string(kPuzzleColumns) + "WHERE id = $1", publication.id)[0]);
  });
  return out;
}

// `page` counts from 1: page 3 with `perPage` 20 skips 40 rows. The cast to `long long` keeps the
// offset product out of `int`. `total` is counted in the same transaction as the page.
PuzzlePage PuzzleStore::list(PuzzleSort sort, int page, int perPage) {
  PuzzlePage out;
  pool_.transact([&](pqxx::work& w) {
    out = PuzzlePage{};
    out.total = w.exec("SELECT count(*) FROM puzzles")[0][0].as<int>();
    pqxx::result r = w.exec_params(std::string(kPuzzleColumns) + orderOf(sort) + "OFFSET $1 LIMIT $2",
                                   static_cast<long long>(page - 1) * perPage, perPage);
    for (const auto& row : r) out.puzzles.push_back(puzzleOf(row));
  });
  return out;
}

// A `player` of 0 reads without locking the row and counts no play. Any other player adds one to
// `plays` only the first time, because the `puzzle_plays` insert returns nothing on a repeat.
std::optional<StoredPuzzle> PuzzleStore::fetch(const std::string& id, uint32_t player) {
  std::optional<StoredPuzzle> out;
  pool_.transact([&](pqxx::work& w) {
    out.reset();
    // A player's fetch holds the row: a removal waits for it, or it finds the puzzle gone.
    pqxx::result r =
        w.exec_params(std::string(kPuzzleColumnsAndText) + "WHERE id = $1" + (player ? " FOR NO KEY UPDATE" : ""), id);
    if (r.empty()) return;
    StoredPuzzle p = puzzleOf(r[0]);
    // Column 8 is the `text` that `kPuzzleColumnsAndText` appends after the shared fields.
    p.text = r[0][8].as<std::string>();
    if (player &&
        !w.exec_params("INSERT INTO puzzle_plays(puzzle, account) VALUES($1, $2) ON CONFLICT DO NOTHING RETURNING 1",
                       id, static_cast<long long>(player))
             .empty()) {
      w.exec_params("UPDATE puzzles SET plays = plays + 1 WHERE id = $1", id);
      ++p.plays;
    }
    out = std::move(p);
  });
  return out;
}

// Returns an empty optional when no puzzle has this id.
std::optional<std::string> PuzzleStore::sharedText(const std::string& id) {
  std::optional<std::string> out;
  pool_.transact([&](pqxx::work& w) {
    pqxx::result r = w.exec_params("SELECT text FROM puzzles WHERE id = $1", id);
    out.reset();
    if (!r.empty()) out = r[0][0].as<std::string>();
  });
  return out;
}

// Returns `NotThere` when the id is absent or vanishes before its row is locked. It returns
// `NotTheirs` when a non-admin asks to remove another account's puzzle.
PuzzleRemoval PuzzleStore::remove(const std::string& id, uint32_t account, bool admin) {
  PuzzleRemoval out = PuzzleRemoval::NotThere;
  pool_.transact([&](pqxx::work& w) {
    out = PuzzleRemoval::NotThere;
    pqxx::result owner = w.exec_params("SELECT account FROM puzzles WHERE id = $1", id);
    if (owner.empty()) return;
    if (!admin && static_cast<uint32_t>(owner[0][0].as<long long>()) != account) {
      out = PuzzleRemoval::NotTheirs;
      return;
    }
    // The boards' summaries first, in board order as every change of a board
    // takes them, then the puzzle's row (an upload holds them in that order).
    w.exec_params(
        "SELECT 1 FROM board_summaries s JOIN boards b ON b.id = s.board WHERE b.puzzle = $1 "
        "ORDER BY s.board FOR UPDATE OF s",
        id);
    // The earlier `SELECT` held no lock, so the row is checked again under `FOR UPDATE`. A
    // concurrent removal may already have deleted it.
    if (w.exec_params("SELECT 1 FROM puzzles WHERE id = $1 FOR UPDATE", id).empty()) return;
    const char* boardsOf = "(SELECT id FROM boards WHERE puzzle = $1)";
    // Whoever had a row there made a write the replica's reads must see go.
    w.exec_params(std::string("UPDATE accounts SET writes = writes + 1 WHERE id IN "
                              "(SELECT DISTINCT account FROM entries WHERE board IN ") +
                      boardsOf + ")",
                  id);
    // Rows that refer to the boards go first, then the summaries and the boards, and the puzzle
    // last, so no deletion leaves rows pointing at a missing board or puzzle.
    for (const char* table : {"entries", "uploads", "board_score_counts"})
      w.exec_params(std::string("DELETE FROM ") + table + " WHERE board IN " + boardsOf, id);
    w.exec_params(std::string("DELETE FROM board_summaries WHERE board IN ") + boardsOf, id);
    w.exec_params("DELETE FROM boards WHERE puzzle = $1", id);
    w.exec_params("DELETE FROM puzzle_plays WHERE puzzle = $1", id);
    w.exec_params("DELETE FROM puzzles WHERE id = $1", id);
    out = PuzzleRemoval::Removed;
  });
  return out;
}
