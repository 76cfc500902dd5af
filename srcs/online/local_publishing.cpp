/*
 * Publishes a puzzle in the local platform database on behalf of the current account, under its
 * stored name or "Player" when it has none. preparePublication checks the puzzle first. An id that
 * is already published counts as accepted without being inserted again, and an account at
 * kMaxPuzzlesPerAccount is refused. databaseFailed separates database errors from rejections of
 * the puzzle.
 */
#include "online/local_publishing.hpp"

#include <cstdlib>

std::string tooManyPuzzlesReason() {
  return "an account may have at most " + std::to_string(kMaxPuzzlesPerAccount) +
         " puzzles published; withdraw one first";
}

PuzzlePublished publishLocally(PlatformDatabase& db, const std::string& authorForm, HeadlessRunner& runner,
                               int64_t now, bool& databaseFailed) {
  PuzzlePublished out;
  databaseFailed = false;
  // Resets out so that a database failure returns only the reason and no partly filled fields.
  auto failed = [&] {
    databaseFailed = true;
    out = PuzzlePublished{};
    out.reason = db.problem();
    return out;
  };
  std::string accountText, name;
  if (!db.setting("account", accountText)) return failed();
  // Text that is not a number gives account 0.
  uint32_t account = static_cast<uint32_t>(std::strtoul(accountText.c_str(), nullptr, 10));
  // The player without a name here publishes as the game calls them.
  if (!db.personName(account, name) || name.empty()) name = "Player";

  PuzzlePublication checked = preparePublication(authorForm, name, runner);
  if (!checked.ok) {
    out.reason = checked.reason;
    return out;
  }
  PuzzleFetched there;
  // Player 0 records no play for this lookup.
  if (!db.fetchPublishedPuzzle(checked.id, 0, there)) return failed();
  // A puzzle with the same id is accepted whoever published it, and isNew stays false.
  if (there.found) {
    out.accepted = true;
    out.id = checked.id;
    return out;
  }
  int count = 0;
  if (!db.publishedCount(account, count)) return failed();
  // The limit is checked only for ids that are not published yet.
  if (count >= kMaxPuzzlesPerAccount) {
    out.reason = tooManyPuzzlesReason();
    return out;
  }
  if (!db.publishPuzzle(checked, account, now, out.isNew)) return failed();
  out.accepted = true;
  out.id = checked.id;
  return out;
}
