#pragma once
// Replacing a file so that a crash or power loss leaves either the old or the
// new content, never a cut-off mix.

#include <string>

// Writes bytes to a temporary file beside path ("<path>.tmp"), flushes and
// syncs it, renames it over path and syncs the folder. The temporary file is
// always a new file: whatever was left under its name (a stale file, a link
// planted there) is removed first, and nothing is ever written through a link.
// False when any step fails, with what failed and why in problem; the old file
// is then untouched.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& problem);
