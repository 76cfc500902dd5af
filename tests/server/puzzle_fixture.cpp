/*
 * Reads the sample puzzles' author forms from the source tree, edits them line by line, and parses
 * and verifies them locally. readLocally supplies the id, packed solution and scores that
 * uploadSolution sends to a puzzle's three boards. The fixture's methods publish through the
 * server and count rows straight in PostgreSQL.
 */
#include "puzzle_fixture.hpp"

#include <fstream>
#include <pqxx/pqxx>
#include <sstream>

std::string authorForm(const std::string& name) {
  std::ifstream in(std::string(ZARBOLT_SOURCE_DIR "/data/puzzles/src/") + name + ".txt", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_FALSE(bytes.str().empty()) << name;
  return bytes.str();
}

std::string withLine(const std::string& form, const std::string& key, const std::string& line) {
  std::istringstream in(form);
  std::string out, l;
  bool replaced = false;
  while (std::getline(in, l)) {
    // A line matches only when it starts with the key, a colon and a space, so key "title" matches
    // "title: X" but not "titles: X".
    if (l.compare(0, key.size() + 2, key + ": ") == 0) {
      // Only the first match is replaced. Later matching lines are dropped, and with an empty line
      // the first one is dropped too.
      if (!line.empty() && !replaced) out += line + "\n";
      replaced = true;
      continue;
    }
    out += l + "\n";
  }
  EXPECT_TRUE(replaced) << key;
  return out;
}

LocalPuzzle readLocally(const std::string& form) {
  HeadlessRunner runner;
  PuzzleLoad load = loadPuzzle(form, runner);
  LocalPuzzle p;
  EXPECT_TRUE(load.puzzle) << (load.errors.empty() ? "" : load.errors[0].message);
  if (!load.puzzle) return p;
  p.id = load.puzzle->id();
  p.dark = load.puzzle->dark();
  // The solution is packed with the puzzle's dark flag and then verified, so verdict holds the
  // scores the server should compute.
  p.solution = packRows(load.puzzle->text().solution, p.dark);
  p.verdict = verifySolution(runner, *load.puzzle, p.solution);
  EXPECT_TRUE(p.verdict.accepted) << p.verdict.reason;
  return p;
}

std::string PuzzleFixture::published(const std::string& form, const std::string& token) {
  Reply r = publish(form, token);
  // Either 201 or 200 counts as stored, and the id is empty when the answer has no "puzzle" field.
  EXPECT_TRUE(r.status == 201 || r.status == 200) << r.body.dump();
  return r.body.value("puzzle", "");
}

void PuzzleFixture::uploadSolution(const std::string& id, const LocalPuzzle& p, const std::string& token) {
  const char* kinds[3] = {"monsters", "tiles", "moves"};
  const int32_t scores[3] = {p.verdict.monsters, p.verdict.tiles, p.verdict.moves};
  for (int k = 0; k < 3; ++k) {
    Reply r = upload(board(id, kinds[k]), p.solution, scores[k], token);
    EXPECT_EQ(r.status, 200) << kinds[k] << ": " << r.body.dump();
  }
}

long long PuzzleFixture::rowsOf(const std::string& sql) {
  pqxx::connection c(conninfo);
  pqxx::work w(c);
  // Returns the first column of the first row, for count queries.
  return w.exec(sql)[0][0].as<long long>();
}
