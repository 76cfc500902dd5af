#pragma once
// The bindings a first start writes: input code -> action for the keyboard and
// mouse (kind 0) and for each game pad kind (1 to 5).

#include "save.pb.h"

void addDefaultBindings(SaveFile::Options& options);

// Actions run from 0 (confirm) to 34: 26 takes a Mag monster, 27 undoes,
// 28 redoes, 29 copies the program and 30 pastes one; 31 takes a run one
// cell back, 32 sets or removes a breakpoint, 33 and 34 move a paused run
// ten cells back or forward.
constexpr int kLastInputAction = 34;
// Undo, redo, copy and paste came after the first 27 actions.
constexpr int kFirstEditAction = 27;
// Then the actions of a run taken back.
constexpr int kFirstRewindAction = 31;

// A save written before the edit actions existed gets their default keys,
// where those keys are still free; true when something was added.
bool addMissingEditBindings(SaveFile::Options& options);
// The same for the actions of a run taken back, on the keyboard and the pads.
bool addMissingRewindBindings(SaveFile::Options& options);
constexpr int kControllerKinds = 6;
