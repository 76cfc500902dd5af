#pragma once
// The texts files of one language: UTF-8, one "key<TAB>text" entry a line,
// where the text writes a line break as \n, a tab as \t and a backslash as \\;
// lines starting with # are comments and blank lines are ignored.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A malformed line; what() names the line ("english.txt:12: ...").
struct TextFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using TextEntries = std::vector<std::pair<std::string, std::string>>;

// The entries of a file's contents, in file order. `name` only labels errors.
// Rejects a line without a tab, an empty key, a key met twice, an unknown
// escape, a raw tab inside a text and bytes that are not UTF-8.
TextEntries parseTextFile(const std::string& contents, const std::string& name);

// A text written back in the escaped form of the files (\n, \t, \\).
std::string escapeText(const std::string& text);

// Whether bytes form well-formed UTF-8.
bool isValidUtf8(const std::string& bytes);
