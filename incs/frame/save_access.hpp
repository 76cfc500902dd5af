#pragma once
// The one place where the frame reaches the save store.

#include <SFML/Window/VideoMode.hpp>
#include <string>
#include <vector>

class Game;

// The folder of the save files from now on ("." until set).
void useSaveFolder(const std::string& folder);
// Loads the save files (or their backup, or the first-start defaults) into the
// Game's save data and sets the current language.
void loadSaveData(Game& game);
// Writes both save files; a write that fails ends the process with code 1.
void writeSaveData(Game& game);
// The folder that holds the save files (the GIFs of runs go beside them).
std::string saveFolder();
