#pragma once
// The sample puzzles in their author's forms, published on a test's server.

#include <string>
#include <vector>

#include "language/puzzle.hpp"
#include "server_fixture.hpp"

// data/puzzles/src/NAME.txt as its author wrote it.
std::string authorForm(const std::string& name);
// The form with every line that starts with `key: ` replaced by `line` (dropped when empty).
std::string withLine(const std::string& form, const std::string& key, const std::string& line);

// A puzzle read here, as the server reads it, with its author's solution packed.
struct LocalPuzzle {
  std::string id;
  bool dark = false;
  std::vector<int32_t> solution;
  SolutionVerdict verdict;  // the solution's scores
};
LocalPuzzle readLocally(const std::string& form);

class PuzzleFixture : public ServerFixture {
 protected:
  Reply publish(const std::string& form, const std::string& token) {
    return post("/v1/puzzles", json{{"text", form}}, token);
  }
  // Publishes and expects it stored; the id.
  std::string published(const std::string& form, const std::string& token);
  // The puzzle's board of that kind: "monsters", "tiles" or "moves".
  static std::string board(const std::string& id, const char* kind) { return "puzzle" + id + kind; }
  // Uploads the solution with its true scores to the puzzle's three boards.
  void uploadSolution(const std::string& id, const LocalPuzzle& p, const std::string& token);
  long long rowsOf(const std::string& sql);
};
