#pragma once

#include "language/level_definition.hpp"

// Sets the level's title and replaces its help pages with the current
// language's texts (or English ones where the language has none).
void fillLevelTexts(int levelIndex, LevelDefinition& definition);
