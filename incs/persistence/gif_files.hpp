#pragma once
// The GIFs of winning runs, kept in a "gifs" folder beside the save files.
// A GIF never replaces an older file: a taken name gets "-2", "-3"... Files
// and the folder are opened without following symbolic links, and a file
// that cannot be written whole is removed again.

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kGifFolderName = "gifs";

// "level-+4-light-m7-t9-v23": level, world and the three scores.
std::string gifBaseName(int levelIndex, int monsters, int tiles, int moves);
// The same after any stem: "level-A-light", "puzzle-0123456789abcdef".
std::string gifBaseName(const std::string& stem, int monsters, int tiles, int moves);

struct GifSaveResult {
  bool ok = false;
  std::string path;   // the file written, "gifs/level-....gif" under the save folder
  std::string error;  // why nothing was written
};

// Writes bytes as <saveFolder>/gifs/<baseName>.gif (or the first free
// <baseName>-N.gif), creating the gifs folder when missing.
GifSaveResult saveGifBeside(const std::string& saveFolder, const std::string& baseName,
                            const std::vector<uint8_t>& bytes);

// Writes bytes to path, replacing a regular file there but never writing
// through a symbolic link. False with a reason when it fails.
bool writeGifFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
