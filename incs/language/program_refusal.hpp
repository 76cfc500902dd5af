#pragma once
// What the eater says when a paste is refused: one line in the current
// language, naming the line, or the kind and floor, at fault.

#include <string>
#include <utility>
#include <vector>

#include "language/program_text.hpp"

// Replaces each "{name}" of the text by its value; unknown names stay.
std::string fillPlaceholders(std::string text, const std::vector<std::pair<std::string, std::string>>& values);

// The refusal of a checked paste into levelIndex; empty when there is none.
std::string refusalText(const ProgramTextProblem& problem, int levelIndex);
std::string refusalText(const ProgramTextProblem& problem, const ProgramHome& home);
