#pragma once
// The local platform service the game plays on by default: platform.db in
// the save folder, made at the first start with the 126 boards, the
// achievements, the player named after the login, and the developer's rows
// from the reference solutions. It is built under a temporary name in the
// same folder and linked into place whole: a game killed meanwhile leaves no
// half-made database behind. A file already there is never written here.

#include <string>

constexpr const char* kLocalPlatformFileName = "platform.db";

struct LocalPlatformFile {
  bool ready = false;    // a file is there now, made by this call or before
  bool created = false;  // made by this call
  std::string problem;   // why it could not be made, in words
  std::string note;      // what the new database lacks (developer's rows), one line; empty when nothing
};

// Makes the database at path when nothing is there yet.
LocalPlatformFile prepareLocalPlatformFile(const std::string& path, const std::string& solutionsFolder,
                                           const std::string& playerName);
