#pragma once
// SIGTERM, SIGINT and SIGHUP (a session manager logging out, Ctrl+C, the
// terminal closed) end the game as a close of its window does: the handler
// only notes the request, and the loop ends at its next pass over the window
// events, so a save being written is always completed first.

void installStopRequestHandlers();
bool stopRequested();
