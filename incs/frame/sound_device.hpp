#pragma once
// Whether this machine can play sound at all. Many cannot: no sound card, no
// sound server, a remote desktop or a container. The answer is found once,
// before any sound or music object exists; without a device the game plays
// silently (volumes and options untouched) and says so in one line.

// Opens the default device and a context on it, then closes both. The
// libraries' own complaints during that attempt are not shown; the result is
// kept for the run.
bool soundDeviceAvailable();
// The answer for the rest of the run, without probing (tests).
void setSoundDeviceAvailable(bool available);
