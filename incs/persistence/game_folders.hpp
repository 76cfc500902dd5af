#pragma once
// Where the game reads its data (the generated assets and the reference
// solutions) and where it keeps the player's files (the saves, the local
// leaderboards, the server token, the GIFs). An installed game runs from any
// working directory; a build runs from its build tree.

#include <functional>
#include <string>

// Reads an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;
const char* processEnvironment(const char* name);

// The folder holding assets/ and solutions/: $ZARBOLT_DATA when set; else the
// executable's folder when it holds assets/ (a build tree); else
// <executable's folder>/../share/games/zarbolt when that holds assets/ (an
// installed game). Empty when none does.
std::string findDataFolder(const std::string& executableFolder, const EnvironmentLookup& env = processEnvironment);
// $ZARBOLT_HOME, else $XDG_DATA_HOME/zarbolt (only an absolute XDG_DATA_HOME
// counts), else <home>/.local/share/zarbolt with home from $HOME or the
// password database. Always absolute; empty when no home can be found.
std::string findSaveFolder(const EnvironmentLookup& env = processEnvironment);
// The folder of the running program (from /proc/self/exe); empty when unknown.
std::string executableFolder();
// Creates the folder and the parents it lacks; every folder made here is the
// player's only (mode 0700). False, with the system's reason, when it fails
// or the path is not a folder.
bool makePlayerFolder(const std::string& path, std::string& problem);

// The data folder that the game's files are read from: "." (the working
// directory) until the program sets it.
void setDataFolder(const std::string& folder);
const std::string& dataFolder();
// A path inside the data folder ("assets/imgs/can.png" becomes
// "<data folder>/assets/imgs/can.png"; unchanged while the folder is ".").
std::string dataPath(const std::string& relative);
