#pragma once
// Input codes, actions and the bindings between them. Every key, mouse button,
// pad button and pad axis direction is an InputCode; the saved bindings of the
// device kind in use turn it into an InputAction.

#include <map>
#include <string>
#include <utility>

#include "persistence/input_combination.hpp"
#include "save.pb.h"

using InputCode = int;
using InputAction = int;

// The kind of device used last: 0 keyboard and mouse, 1..5 pads.
extern int controllerKind;
constexpr int kControllerKindCount = 6;
// "Keyboard", "Xbox360", "XboxOne", "PS4", "Steam", "Switch".
const std::string& controllerKindName(int kind);

constexpr InputCode kMouseLeft = 0;
constexpr InputCode kKeyOffset = 3;  // a key's code is its key number + 3

// Actions.
namespace input_action {
constexpr int Confirm = 0, Back = 1, Speed = 2, Switch = 3, Start = 4, Step = 5, Help = 6, Up = 7, Down = 8;
constexpr int FirstAttribute = 9, LastAttribute = 12, Delete = 13, FirstKind = 14, LastKind = 26;
constexpr int Undo = 27, Redo = 28, Copy = 29, Paste = 30;
// A run taken back one cell, a cell's breakpoint set or removed (at the
// pointer), and a paused run moved ten cells back or forward.
constexpr int StepBack = 31, Breakpoint = 32, TenBack = 33, TenForward = 34;
}  // namespace input_action

// Picture cells (column, row) of the controller pictures, per kind.
using IconCells = std::map<InputCode, std::pair<int, int>>;
const IconCells& controllerIconCells(int kind);

// Whether a code has a picture for a kind, and so can be bound there: the
// codes of controllerIconCells, and on the keyboard a key held with
// Control, Shift or Alt.
bool hasInputPicture(int kind, InputCode code);

// The modifier keys: left and right Control, Shift and Alt.
bool isModifierKey(InputCode code);

// The action of a code for the current device kind, -1 when unbound.
InputAction lookupAction(SaveFile::Options& options, InputCode code);
// The first code (ascending) bound to an action for a kind, -1 when none.
InputCode firstCodeFor(const SaveFile::Options& options, int kind, InputAction action);
// Binds code to action for the current kind; the former code of the action
// takes the code's former action (they swap). Refused (false) for a code
// without a picture (hasInputPicture), and on the keyboard for the left
// mouse button.
bool rebind(SaveFile::Options& options, InputCode code, InputAction action);
