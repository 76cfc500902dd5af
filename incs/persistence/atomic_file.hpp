#pragma once
// Replacing a file so that a crash or power loss leaves either the old or the
// new content, never a cut-off mix.

#include <string>

// Writes bytes to a temporary file beside path, flushes and syncs it, renames
// it over path and syncs the folder. False when any step fails; the old file
// is then untouched.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

// Reads a whole file. False when it cannot be opened or read, or is larger
// than maxBytes.
bool readWholeFile(const std::string& path, std::string& bytes, size_t maxBytes);
