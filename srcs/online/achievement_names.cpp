/*
 * Lists all achievement names the code grants, split into those granted on victories and those
 * granted during play, in one vector built on the first call.
 */
#include "online/achievement_names.hpp"

const std::vector<std::string>& achievementNames() {
  // The function-local static is built once, so the returned reference stays valid for the
  // program's run.
  static const std::vector<std::string> names = {
      // Granted on victories.
      "levelInFinished", "levelDirFinished", "levelJumpFinished", "levelDupFinished", "levelIfFinished",
      "levelPopFinished", "levelMathFinished", "levelNbFinished", "levelSwapFinished", "levelCompFinished",
      "levelMagFinished", "lightWorldDone", "specialIn", "specialOut", "specialJump", "specialIf", "specialComp",
      "darkWorld1Done", "darkWorld5Done", "darkWorld10Done", "darkWorld15Done", "darkWorldDone", "beatTheDev",
      "allDone",
      // Granted during play.
      "specialDir", "specialCursor", "cheater", "specialFloor", "specialMag", "specialMath", "specialNb",
      "specialPop", "specialStack", "specialTower", "specialSwap"};
  return names;
}
