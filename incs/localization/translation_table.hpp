#pragma once
// Every text the player reads, in every language, looked up by key. The table
// is built into the program; a lookup never fails: a missing text falls back
// to English, then to the empty string.

#include <map>
#include <string>
#include <vector>

// Language name ("english", "french", ...) -> key -> UTF-8 text.
using TranslationTable = std::map<std::string, std::map<std::string, std::string>>;

// The built-in table, filled on first use (before main runs, see the .cpp).
// Lookups of a language or key that it lacks insert an empty entry.
TranslationTable& translationTable();

// The language texts are shown in; "english" until the save data says otherwise.
extern std::string currentLanguage;

// The current language's text for key, or the English one when the current
// language lacks the key or holds an empty text for it.
std::string translate(const std::string& key);

// Whether the current language holds key (an empty text counts as present).
bool hasTranslation(const std::string& key);

// How much of the English texts the language holds, in percent rounded
// down: 100 only when it has every one of them (an empty text counts as missing).
int translatedPercent(const std::string& language);

// The texts of prefix + "1", prefix + "2", ... up to the first missing key.
// A language that lacks the first key gets the whole sequence in English;
// currentLanguage is the same again afterwards.
std::vector<std::string> readSequence(const std::string& prefix);
