#pragma once
// Each board's summary in the database (board_summaries, with the rows per
// score in board_score_counts): its row count, score range, rows per
// histogram bucket and first rows. The transaction that changes a board's
// entries brings its summary up to date, so that reading every board's
// summary never goes through a board's entries.

#include <pqxx/pqxx>

#include <cstdint>
#include <optional>
#include <vector>

#include "online/board_summary.hpp"

// Holds the board's summary for this transaction: take it before reading or
// changing the board's entries, so that changes to one board take turns.
void lockBoardSummary(pqxx::work& w, int board);
// After one account's row on the locked board went from before to after
// (nullopt: no row), in the same transaction.
void noteEntryChange(pqxx::work& w, int board, uint32_t account, std::optional<int32_t> before,
                     std::optional<int32_t> after);
// After the account's name changed: the first rows of every board where it may stand among them.
void noteRename(pqxx::work& w, uint32_t account);
// Makes the board's summary from its entries again (when summaries are first made).
void rebuildBoardSummary(pqxx::work& w, int board);

// Every board's summary as the account sees it (0: nobody, without own or friends' rows).
std::vector<BoardSummary> readSummaries(pqxx::work& w, uint32_t account);

// What every player sees alike: each level board's count, range, buckets,
// first rows and developer's row (no friends' part, no own row), with the
// board's count of changes as its version.
std::vector<BoardSummary> readSharedSummaries(pqxx::work& w);
// One board's shared part (nullopt for a board that is no level's).
std::optional<BoardSummary> readBoardSharedSummary(pqxx::work& w, int board);
// A number that moves whenever a committed change moves the shared part.
long long sharedSummariesVersion(pqxx::work& w);
// The player's own part: their row and their friends' part, only on the boards
// where one of them has a row (id and those two set; the rest is shared).
std::vector<BoardSummary> readPlayerSummaries(pqxx::transaction_base& w, uint32_t account);
// What decides the player's part without reading it: equal texts, equal parts.
// Read it before the part, so that the part is never older than its tag.
std::string playerSummariesTag(pqxx::transaction_base& w, uint32_t account);
// The shared part with the player's put in, as one answer.
std::vector<BoardSummary> joinSummaries(std::vector<BoardSummary> shared, const std::vector<BoardSummary>& player);
