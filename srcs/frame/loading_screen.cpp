#include "frame/loading_screen.hpp"

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/process_exit.hpp"
#include "frame/program_state.hpp"

namespace {
constexpr int64_t kLoadingStep = kBaseStepMicroseconds;
// A loading frame is drawn at most this often (12 a second): drawing the
// whole screen for every file would take longer than reading the files.
constexpr int64_t kLoadingDrawInterval = 80000;
}  // namespace

void LoadingScreen::loadFirstPictures() {
  clock.restart();
  ResourceCatalogue& r = owner.catalogue();
  for (const std::string& name : kFirstPictures) {
    if (!r.loadTexture(name, firstPicturePath(name))) endProcess(1);
    if (name == "mouse") owner.pointer = std::make_unique<MonsterMouse>(owner);
  }
  clock.restart();
}

void LoadingScreen::loadEverything(Asset& background) {
  bar.setPosition(0.f, 960.f);
  bar.setFillColor(sf::Color(32, 255, 165, 255));
  bar.setSize({0.f, 120.f});
  loaded = 0;
  total = kLoadingTextureCount;
  ResourceCatalogue& r = owner.catalogue();
  for (const std::string& name : kFontNames) {
    if (!r.loadFont(name, fontPath(name))) endProcess(1);
    loadingFrame(background);
  }
  for (const std::string& name : kSoundNames) {
    if (!r.loadSound(name, soundPath(name))) endProcess(1);
    loadingFrame(background);
  }
  for (const std::string& name : kMonsterSheetNames) {
    if (!r.loadTexture(name, monsterSheetPath(name))) endProcess(1);
    countTexture(background);
  }
  for (const std::string& name : kPictureNames) {
    if (!r.loadTexture(name, picturePath(name))) endProcess(1);
    countTexture(background);
  }
}

void LoadingScreen::countTexture(Asset& background) {
  loaded += 1;
  if (owner.menuMusicOpen && owner.menuMusic.getStatus() != sf::Music::Playing) owner.menuMusic.play();
  bar.setSize({static_cast<float>(loaded / total * 1920.0), 120.f});
  loadingFrame(background);
}

void LoadingScreen::loadingFrame(Asset& background) {
  int64_t accumulator = clock.restart().asMicroseconds();
  bool stepped = false;
  while (instantMode || accumulator > kLoadingStep) {
    accumulator -= kLoadingStep;
    owner.processEvents();
    if (!owner.window.isOpen()) endProcess(0);
    owner.update(kLoadingStep);
    stepped = true;
  }
  // A frame is drawn when one is due, and always for the full bar.
  bool last = loaded >= total;
  if (!last && owner.loadingDrawClock.getElapsedTime().asMicroseconds() < kLoadingDrawInterval) return;
  owner.loadingDrawClock.restart();
  // Files that load faster than a step still leave the window answering.
  if (!stepped) {
    owner.processEvents();
    if (!owner.window.isOpen()) endProcess(0);
  }
  if (owner.pointer) owner.pointer->followPointer();
  owner.window.clear(sf::Color::Black);
  background.draw();
  owner.window.draw(bar);
  if (owner.pointer) owner.pointer->draw();
  owner.window.display();
}
