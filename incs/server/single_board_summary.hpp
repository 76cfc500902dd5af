#pragma once
// One board's summary as an account sees it: what GET /v1/summaries says of
// each level board, for a board it does not list (a puzzle's).

#include <pqxx/pqxx>

#include <cstdint>
#include <string>

#include "online/board_summary.hpp"

// Read from the summary its changes keep, and the developer's, the account's
// own and its friends' rows through the board's key (0: nobody's).
BoardSummary readBoardSummary(pqxx::work& w, int board, const std::string& name, uint32_t account);
// The board as one element of the summaries' "boards" list.
std::string boardSummaryJson(uint32_t account, const BoardSummary& board);
