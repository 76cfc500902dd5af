#pragma once
// The folders a game start needs, found before anything else happens: the
// data to read and the player's save folder (created when missing).

#include <string>

struct StartFolders {
  std::string data;       // holds assets/ and solutions/
  std::string save;       // the saves, platform.db, the token, gifs/
  std::string solutions;  // the reference solutions, inside data
};

// False with a one-line reason when the data cannot be found or the save
// folder cannot be named or created.
bool findStartFolders(StartFolders& folders, std::string& problem);
