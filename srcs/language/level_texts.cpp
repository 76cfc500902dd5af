#include "language/level_texts.hpp"

#include "language/level_index.hpp"
#include "localization/translation_table.hpp"

// Keys are made of the pair's identifier and the world: "levelTitle+7-Dark",
// "levelHelp+7-Dark-1", "levelHelp+7-Dark-2", ...
void fillLevelTexts(int levelIndex, LevelDefinition& definition) {
  const std::string name = levelIdentifier(levelIndex) + (isDarkLevel(levelIndex) ? "-Dark" : "-Light");
  definition.title = translate("levelTitle" + name);
  // The help comes whole from one language: the current one when it has a
  // page 1, English otherwise, and it ends at the first missing page.
  definition.help = readSequence("levelHelp" + name + "-");
}
