#pragma once
// The save file's bytes: the binary encoding of SaveFile, nothing around it.

#include <string>

#include "save.pb.h"

// Save files are a few dozen kilobytes; anything beyond this is not one of ours.
// The one limit of both reading and writing: what is written can always be read.
constexpr size_t kMaxSaveFileBytes = 16u << 20;

// True when bytes is a non-empty, complete encoding of SaveFile. Parses quietly:
// a damaged file is an expected case, not something to report.
bool parseSaveFile(const std::string& bytes, SaveFile& saveFile);
// The encoding, with map entries in a fixed order so that equal data gives equal
// bytes. False when it would be larger than parseSaveFile accepts.
bool serializeSaveFile(const SaveFile& saveFile, std::string& bytes);
