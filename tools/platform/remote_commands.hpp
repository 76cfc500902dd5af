#pragma once
// zarbolt-platform URL [--token FILE] COMMAND ...: the same commands against a
// leaderboard server, with the same output. The token file (default
// "zarbolt.token" in the working directory) holds the player's token, written
// by register and replace-token, or the server's administrator token for
// remove, seed-dev, reset-achievements, revoke-token and rows added for
// another account. publish, unpublish, puzzles and fetch work on the
// server's published puzzles (remote_puzzle_commands.hpp).

#include <string>
#include <vector>

int runRemoteCommand(const std::string& url, const std::vector<std::string>& args);
