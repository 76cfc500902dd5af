#pragma once
// Fatal conditions end the process at once, without a message: a resource or
// canvas that cannot be created, a save that cannot be written (code 1), or the
// window closed during the first loading (code 0).

[[noreturn]] void endProcess(int code);
