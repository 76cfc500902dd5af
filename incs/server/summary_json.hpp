#pragma once
// The boards' summaries as the server sends them (GET /v1/summaries), and the
// first rows as a summary keeps them in the database.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "online/board_summary.hpp"

std::string summariesJson(uint32_t account, const std::vector<BoardSummary>& boards);
nlohmann::json summaryRowsJson(const std::vector<SummaryRow>& rows);
// Rows written by summaryRowsJson; what does not read as rows is dropped.
std::vector<SummaryRow> summaryRowsFrom(const std::string& text);
