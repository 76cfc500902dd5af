#pragma once
// The boards' summaries as the server sends them (GET /v1/summaries), and the
// first rows as a summary keeps them in the database.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "online/board_summary.hpp"

// Every board's whole summary for one player, as one answer (GET /v1/summaries).
std::string summariesJson(uint32_t account, const std::vector<BoardSummary>& boards);
// The part every player shares (GET /v1/summaries/shared), and one board's.
std::string sharedSummariesJson(const std::vector<BoardSummary>& boards);
nlohmann::json sharedBoardJson(const BoardSummary& board);
// The player's own part (GET /v1/summaries/mine): the boards where they or a friend have a row.
std::string playerSummariesJson(uint32_t account, const std::vector<BoardSummary>& boards);
nlohmann::json summaryRowsJson(const std::vector<SummaryRow>& rows);
// Rows written by summaryRowsJson; what does not read as rows is dropped.
std::vector<SummaryRow> summaryRowsFrom(const std::string& text);
