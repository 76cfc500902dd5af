#include "language/level_texts.hpp"

// Titles and help pages come from the translation table once it exists.
void fillLevelTexts(int, LevelDefinition& definition) {
  definition.title.clear();
  definition.help.clear();
}
