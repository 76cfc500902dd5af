#pragma once
// What the tests of the real program share: a fresh save folder, the game
// started in it under the test's X display, input sent with xdotool (window
// coordinates are design coordinates of a 1280 x 720 window at (0, 0)), the
// save read back, and the clipboard offered to the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "persistence/save_defaults.hpp"
#include "persistence/save_store.hpp"

extern char** environ;

namespace game_process {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline const fs::path kAssets = fs::path(ZARBOLT_BINARY_DIR) / "assets";

class RunDir {
 public:
  RunDir() {
    char pattern[] = "/tmp/zarbolt-run-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~RunDir() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// The sound device the game gets: OpenAL's null device (quiet tests), or
// whatever the machine has (the test machines have no sound card).
enum class Sound { NullDevice, MachineDefault };

class GameProcess {
 public:
  // Starts zarbolt in dir; asRoot false drops to the "nobody" user.
  // environment: options and assignments of env(1) for the game, e.g. "-u DISPLAY".
  // logName: the file in dir that takes its output.
  // arguments: the game's command line, e.g. "--puzzle FILE".
  explicit GameProcess(const fs::path& dir, bool dropPrivileges = false, Sound sound = Sound::NullDevice,
                       const std::string& environment = "", const std::string& logName = "game.log",
                       const std::string& arguments = "") {
    std::string command = "cd '" + dir.string() + "' && exec env ";
    if (sound == Sound::MachineDefault) command += "-u ALSOFT_DRIVERS ";
    command += environment + " ";
    // The folder is the game's save folder; it finds its data beside itself.
    command += "ZARBOLT_HOME='" + dir.string() + "' ";
    if (sound == Sound::NullDevice) command += "ALSOFT_DRIVERS=null ";
    if (dropPrivileges) {
      // The other user needs the display's key to open the window.
      if (const char* xauth = std::getenv("XAUTHORITY")) {
        fs::path copy = dir / "Xauthority";
        fs::copy_file(xauth, copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        command += "env XAUTHORITY='" + copy.string() + "' ";
      }
      command += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    command += std::string("'") + ZARBOLT_GAME_EXE + "' " + arguments + " > '" + logName + "' 2>&1";
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    posix_spawnp(&pid_, "sh", nullptr, nullptr, const_cast<char**>(argv), environ);
  }
  ~GameProcess() {
    if (!done_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The exit code, or -1 when the program is still running after the timeout.
  int waitForExit(std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        done_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(50ms);
    }
    return -1;
  }
  bool running() { return waitForExit(0ms) == -1 && !done_; }
  void signal(int number) { kill(pid_, number); }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
};

inline bool haveDisplay() { return std::getenv("DISPLAY") != nullptr && std::system("command -v xdotool > /dev/null") == 0; }
inline bool haveAssets() { return fs::exists(kAssets / "imgs/monsters/mouse.png") && fs::exists(kAssets / "sounds/reset.ogg"); }

inline void xdo(const std::string& args) { std::system(("xdotool " + args + " > /dev/null 2>&1").c_str()); }

// Moves the pointer to a design point of a 1280 x 720 window at (0, 0), lets
// a frame pass so the game's pointer follows, then clicks.
inline void clickDesign(float x, float y, int button = 1) {
  std::ostringstream move;
  move << "mousemove " << static_cast<int>(x * 2 / 3) << " " << static_cast<int>(y * 2 / 3);
  xdo(move.str());
  std::this_thread::sleep_for(300ms);
  xdo("click " + std::to_string(button));
  std::this_thread::sleep_for(500ms);
}

inline std::string fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline const std::string kPlatformTool = std::string(ZARBOLT_BINARY_DIR) + "/zarbolt-platform";

// A first-start save in the language, changed by adjust before it is written.
inline void writeSave(const fs::path& dir, const std::string& language = "english",
               const std::function<void(SaveFile&)>& adjust = nullptr) {
  SaveFile save;
  fillDefaults(save, {{1280, 720}}, language);
  if (adjust) adjust(save);
  SaveStoreSettings settings;
  settings.folder = dir.string();
  ASSERT_TRUE(SaveStore(settings).write(save));
}

// A save folder holding such a save.
inline void prepareRun(const RunDir& run, const std::string& language = "english",
                const std::function<void(SaveFile&)>& adjust = nullptr) {
  writeSave(run.path, language, adjust);
}

inline SaveFile readSave(const fs::path& file) {
  SaveFile save;
  std::ifstream in(file, std::ios::binary);
  save.ParseFromIstream(&in);
  return save;
}

// A grey figure (0 to 1) of a rectangle of the screen, "maxima" (the
// brightest) or "mean", or -1 without ImageMagick's import.
inline double screenGrey(int x, int y, int width, int height, const char* figure = "maxima") {
  std::ostringstream command;
  command << "import -window root -crop " << width << "x" << height << "+" << x << "+" << y
          << " +repage -colorspace gray -format '%[fx:" << figure << "]' info: 2>/dev/null";
  double value = -1;
  if (FILE* pipe = popen(command.str().c_str(), "r")) {
    if (std::fscanf(pipe, "%lf", &value) != 1) value = -1;
    pclose(pipe);
  }
  return value;
}

// The window has appeared and the loading bar has run: the main menu's white
// "Play" stands where the loading screen is dark. A loaded machine may take
// far longer than the usual few seconds.
inline void waitForMainMenu() {
  xdo("search --sync --name '^Zarbolt$'");
  if (screenGrey(1000, 285, 95, 40) < 0) {
    std::this_thread::sleep_for(8s);
    return;
  }
  for (int i = 0; i < 240 && screenGrey(1000, 285, 95, 40) < 0.9; ++i) std::this_thread::sleep_for(500ms);
  std::this_thread::sleep_for(500ms);
}

// The save once done(save) holds, or the last one read after the timeout.
inline SaveFile waitForSave(const fs::path& dir, const std::function<bool(const SaveFile&)>& done,
                     std::chrono::milliseconds timeout = 5s) {
  SaveFile saved = readSave(dir / "zorvel.sav");
  for (auto end = std::chrono::steady_clock::now() + timeout; !done(saved) && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(100ms);
    saved = readSave(dir / "zorvel.sav");
  }
  return saved;
}

// Puts text on the clipboard: xclip serves it in the background for a while.
inline void offerClipboard(const fs::path& dir, const std::string& text) {
  fs::path file = dir / "clipboard.txt";
  std::ofstream(file, std::ios::binary) << text;
  std::system(("timeout 20 xclip -quiet -selection clipboard -i '" + file.string() + "' > /dev/null 2>&1 &").c_str());
  std::this_thread::sleep_for(300ms);
}

inline const SaveFile::PuzzleProgress* puzzleIn(const SaveFile& save, const std::string& id) {
  for (const SaveFile::PuzzleProgress& p : save.puzzle())
    if (p.id() == id) return &p;
  return nullptr;
}

// The lines of the server's log: one per request it answered.
inline std::vector<std::string> logLines(const fs::path& log) {
  std::vector<std::string> lines;
  std::istringstream in(fileBytes(log));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("zarbolt-server:", 0) != 0 && !line.empty()) lines.push_back(line);
  return lines;
}
}  // namespace game_process

#define REQUIRE_GAME_ENVIRONMENT()                                              \
  if (!haveDisplay()) GTEST_SKIP() << "needs an X display and xdotool";          \
  if (!haveAssets()) GTEST_SKIP() << "the generated assets are not complete yet"
