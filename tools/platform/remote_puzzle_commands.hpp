#pragma once
// zarbolt-platform URL [--token FILE] publish|unpublish|puzzles|fetch: the
// published puzzles of a leaderboard server, with the output the same
// commands give on a database file.

#include <string>
#include <vector>

#include "online/leaderboard_client.hpp"

struct PuzzleServer {
  ServerAddress address;
  std::string token;  // empty: none
};

// publish PUZZLE_FILE: "puzzle=ID"; a refusal's reasons on stderr, exit 1.
int publishRemote(const PuzzleServer& server, const std::vector<std::string>& args);
// unpublish ID: "removed=1"; exit 1 when there is no such puzzle or it is another's.
int unpublishRemote(const PuzzleServer& server, const std::vector<std::string>& args);
// puzzles [--sort new|plays|solved] [--page N]: one line a puzzle (puzzle_lines.hpp).
int listRemote(const PuzzleServer& server, const std::vector<std::string>& args);
// fetch ID OUT: the shared form into OUT, replaced as a whole.
int fetchRemote(const PuzzleServer& server, const std::vector<std::string>& args);

// Whether the published puzzle of a board is in the dark world, asked without
// the token (so that it counts no play); false with a reason when there is none.
bool remotePuzzleIsDark(const PuzzleServer& server, const std::string& id, bool& dark, std::string& why);
