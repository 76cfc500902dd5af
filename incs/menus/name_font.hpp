#pragma once
// Player names come from the platform in any script. A name the panels'
// handwriting font cannot show is written in the first of the game's fonts
// whose character map holds every character of the name.

#include <string>

// The font for a name (UTF-8): preferred when it covers the name, else the
// first of Noto Sans, Noto Sans JP and Noto Sans SC that does, else preferred.
std::string nameFont(const std::string& preferred, const std::string& utf8Name);
