#pragma once
// Whether a window can be opened at all. Without a display the media library
// would abort the process when it first asks for one.

#include <string>

// True when the X display named by DISPLAY accepts a connection; otherwise
// false, with the reason in words.
bool displayAvailable(std::string& problem);
