#pragma once
// One published puzzle as zarbolt-platform lists it, the same for a server
// and for a local database.

#include <string>

#include "online/platform.hpp"

// ID<TAB>title<TAB>author<TAB>world<TAB>plays<TAB>solvers, world "light" or
// "dark", without the line's end.
std::string puzzleLine(const PublishedPuzzle& puzzle);
