#pragma once
// The published puzzles' share of server_load's mix (--puzzles): the same
// players, on threads of their own beside the levels' traffic. Every player
//   - browses now and then (on average every browseSeconds): a page of the
//     list in one of its orders, then fetches one puzzle from it (a play),
//   - wins a published puzzle now and then (winSeconds): its three boards
//     uploaded, each re-scored on the puzzle, then the board summary the
//     victory screen asks for,
//   - publishes rarely (publishSeconds): a variant of a sample puzzle, which
//     the server checks by running its solution.
// Before the run, the ten sample puzzles are published by the first players.

#include <cstdint>
#include <string>
#include <vector>

#include "online/leaderboard_client.hpp"

struct PuzzleMixSettings {
  double browseSeconds = 120;
  double winSeconds = 600;
  double publishSeconds = 1800;
  int workers = 32;
};

struct PuzzleMixFigures {
  long accepted = 0;  // uploads the server stored
  long published = 0;
  long failed = 0;
  long requests = 0;
};

class PuzzleMix {
 public:
  // firstAccount: the first player's account; token and address give each player's.
  PuzzleMix(PuzzleMixSettings settings, ServerAddress address, int players, uint32_t firstAccount,
            std::string (*token)(int player), std::string (*address_)(int player));
  ~PuzzleMix();
  // Publishes the sample puzzles; false when the server refused them.
  bool prepare();
  // Plays the mix for that long (call on a thread of its own).
  void run(double seconds);
  // Prints p50/p99 by kind.
  void print() const;
  const PuzzleMixFigures& figures() const;
  // Accepted puzzle uploads that are not on their board as the last accepted (should be 0).
  long mismatched(const std::string& conninfo) const;

 private:
  struct State;
  State* state_;
};
