/*
 * Turns board summaries into JSON text with nlohmann::json, and reads score rows back from JSON
 * text. rowJson and partJson build the pieces that the three public builders put together. The
 * shared builder gives each board its name, id, version and global part. The per-player builder
 * gives id, friends part and own row. The combined builder gives name, id, global, friends and own
 * row, but no version.
 */
#include "server/summary_json.hpp"

using nlohmann::json;

namespace {
// Only the own-row callers pass true, so top rows and the developer row never carry details.
json rowJson(const SummaryRow& row, bool withDetails) {
  json j{{"account", row.account}, {"name", row.name}, {"score", row.score}};
  if (withDetails) j["details"] = row.details;
  return j;
}

json partJson(const SummaryPart& part) {
  json j{{"count", part.count}, {"buckets", part.buckets}, {"top", summaryRowsJson(part.top)}};
  // An empty part has no min or max keys at all, whatever minScore and maxScore hold.
  if (part.count > 0) {
    j["min"] = part.minScore;
    j["max"] = part.maxScore;
  }
  if (part.developer) j["developer"] = rowJson(*part.developer, false);
  return j;
}
}  // namespace

json summaryRowsJson(const std::vector<SummaryRow>& rows) {
  json list = json::array();
  for (const SummaryRow& row : rows) list.push_back(rowJson(row, false));
  return list;
}

std::vector<SummaryRow> summaryRowsFrom(const std::string& text) {
  std::vector<SummaryRow> rows;
  // With exceptions off, malformed text gives a discarded value, which is_array rejects, so bad
  // text returns an empty vector instead of throwing.
  json list = json::parse(text, nullptr, false);
  if (!list.is_array()) return rows;
  for (const json& j : list) {
    // A row with a missing key or a wrong type throws at at() or get() and is dropped, while the
    // other rows are kept. Details are always left empty.
    try {
      rows.push_back(SummaryRow{j.at("account").get<uint32_t>(), j.at("name").get<std::string>(),
                                j.at("score").get<int32_t>(), {}});
    } catch (const json::exception&) {
    }
  }
  return rows;
}

json sharedBoardJson(const BoardSummary& b) {
  return json{{"name", b.name}, {"id", b.id}, {"version", b.version}, {"global", partJson(b.global)}};
}

std::string sharedSummariesJson(const std::vector<BoardSummary>& boards) {
  json list = json::array();
  for (const BoardSummary& b : boards) list.push_back(sharedBoardJson(b));
  return json{{"boards", std::move(list)}}.dump();
}

std::string playerSummariesJson(uint32_t account, const std::vector<BoardSummary>& boards) {
  json list = json::array();
  for (const BoardSummary& b : boards) {
    json j{{"id", b.id}, {"friends", partJson(b.friends)}};
    if (b.own) j["own"] = rowJson(*b.own, true);
    list.push_back(std::move(j));
  }
  return json{{"account", account}, {"boards", std::move(list)}}.dump();
}

std::string summariesJson(uint32_t account, const std::vector<BoardSummary>& boards) {
  json list = json::array();
  for (const BoardSummary& b : boards) {
    json j{{"name", b.name}, {"id", b.id}, {"global", partJson(b.global)}, {"friends", partJson(b.friends)}};
    if (b.own) j["own"] = rowJson(*b.own, true);
    list.push_back(std::move(j));
  }
  return json{{"account", account}, {"boards", std::move(list)}}.dump();
}
