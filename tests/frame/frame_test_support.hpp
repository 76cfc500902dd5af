#pragma once
// Shared by the frame tests: a temporary working directory, .anim files, a
// level scene that counts what the Game asks of it, and test fonts.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "frame/game.hpp"

class TempWorkingDir {
 public:
  TempWorkingDir() {
    old_ = std::filesystem::current_path();
    char pattern[] = "/tmp/zarbolt-frame-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::filesystem::current_path(dir_);
    std::filesystem::create_directories("assets/imgs/monsters");
  }
  ~TempWorkingDir() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& path() const { return dir_; }

 private:
  std::filesystem::path old_;
  std::string dir_;
};

inline void writeAnim(const std::string& name, const std::string& content) {
  std::ofstream("assets/imgs/monsters/" + name + ".anim") << content;
}

class CountingLevelScene : public LevelSceneBase {
 public:
  explicit CountingLevelScene(int level) : level_(level) {}
  int level() const override { return level_; }
  void advance() override { ++advances; }
  int advances = 0;

 private:
  int level_;
};

// A system font under every font name of the game, so texts have sizes.
inline void loadTestFonts(Game& game) {
  const std::string path = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
  for (const std::string& name : kFontNames) game.catalogue().loadFont(name, path);
}
