#pragma once
// Fatal conditions end the process at once: a resource or canvas that cannot
// be created, a window that cannot be opened (code 1), or the window closed
// during the first loading (code 0). A failed save ends through the save store,
// which says first what could not be written and why.

[[noreturn]] void endProcess(int code);
