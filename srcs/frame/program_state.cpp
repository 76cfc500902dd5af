/*
 * Globals shared by monsters: action speed, instant frames and a pending finished action.
 */
#include "frame/program_state.hpp"

float timeScale = 1.0f;
bool instantMode = false;
bool actionFinished = false;
