#pragma once
// Publishing a puzzle into the local platform database, as a server does it:
// checked by running its solution, kept in its shared form under the local
// player's name, the same puzzle twice keeping one id, and an account held to
// kMaxPuzzlesPerAccount. The game's local service and zarbolt-platform share it.

#include <cstdint>
#include <string>

#include "language/headless_runner.hpp"
#include "online/platform.hpp"
#include "online/platform_database.hpp"

// The refusal of a publication past the account's limit.
std::string tooManyPuzzlesReason();

// databaseFailed: the database failed (the reason then says how); a refused
// puzzle is not a failure.
PuzzlePublished publishLocally(PlatformDatabase& db, const std::string& authorForm, HeadlessRunner& runner,
                               int64_t now, bool& databaseFailed);
