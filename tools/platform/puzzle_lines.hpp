#pragma once
// A published puzzle as the platform tool lists it, one line a puzzle.

#include <string>

#include "online/platform.hpp"

// ID<TAB>title<TAB>author<TAB>world<TAB>plays<TAB>solvers, without the line's end.
std::string puzzleLine(const PublishedPuzzle& puzzle);
