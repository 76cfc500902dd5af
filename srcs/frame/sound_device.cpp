/*
 * Checks once whether OpenAL can open the default device and a context, and caches the answer.
 * Library messages on stderr are muted during the check, and a single line is printed when no
 * device opens. setSoundDeviceAvailable overrides the cached answer.
 */
#include "frame/sound_device.hpp"

#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {
enum class Probe { NotYet, Available, Missing };
Probe probed = Probe::NotYet;

// The device and context are opened only as a test and closed at once.
bool openDeviceAndContext() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return false;
  ALCcontext* context = alcCreateContext(device, nullptr);
  bool ok = context != nullptr;
  if (context) alcDestroyContext(context);
  alcCloseDevice(device);
  return ok;
}

// The sound libraries write their reasons straight to the error stream (a
// dozen lines for a machine without a card); the one line below says it all.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    // stderr is saved first and then pointed at /dev/null.
    saved_ = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    // If dup failed, there is nothing to restore.
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

bool soundDeviceAvailable() {
  if (probed == Probe::NotYet) {
    bool available = false;
    {
      // The inner scope restores stderr before the message below is printed.
      QuietStandardError quiet;
      available = openDeviceAndContext();
    }
    probed = available ? Probe::Available : Probe::Missing;
    if (!available) std::fprintf(stderr, "zarbolt: no sound device could be opened; playing without sound\n");
  }
  return probed == Probe::Available;
}

void setSoundDeviceAvailable(bool available) { probed = available ? Probe::Available : Probe::Missing; }
