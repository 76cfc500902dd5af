#pragma once
// The bindings a first start writes: input code -> action for the keyboard and
// mouse (kind 0) and for each game pad kind (1 to 5).

#include "save.pb.h"

void addDefaultBindings(SaveFile::Options& options);

// Actions run from 0 (confirm) to 26 (take a Mag monster).
constexpr int kLastInputAction = 26;
constexpr int kControllerKinds = 6;
