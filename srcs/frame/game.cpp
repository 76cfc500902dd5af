/*
 * Owns the window, the scenes and the layers of assets they draw, and runs the loop: events and
 * updates in fixed steps, then one drawn frame. state picks which scene steps. A scene switch
 * clears every layer but the last and builds the next scene. Leaving a level goes to the level
 * menu or the ending, or closes the window. The layers hold raw pointers, so each scene must leave
 * them before its assets go, and the destructor's order keeps this.
 */
#include "frame/game.hpp"

#include <google/protobuf/stubs/common.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "frame/ending_scene.hpp"
#include "frame/main_menu.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/online_access.hpp"
#include "frame/process_exit.hpp"
#include "frame/program_state.hpp"
#include "frame/save_access.hpp"
#include "frame/scene_factories.hpp"
#include "frame/stop_request.hpp"
#include "frame/window_size.hpp"
#include "menus/input_routing.hpp"
#include "menus/options_window.hpp"
#include "persistence/game_folders.hpp"
#include "play/played_level.hpp"

Game::Game(std::unique_ptr<OnlineServices> platform) : services(std::move(platform)) {
  // online starts as whether a platform was given and answers.
  platformAvailable = online = services && services->platformAvailable();
  makeLevelMenu = createLevelMenu;
  makeLevelScene = createLevelScene;
  makePuzzleScene = createPuzzleScene;
  makeVictoryScreen = createVictoryScreen;
  leaderboards = createLeaderboards(*this);
  fillControllerModels();
  // The save is read before the window, whose style and size come from it.
  loadSaveData(*this);
  createWindow();
  menuMusicOpen = menuMusic.openFromFile(dataPath("assets/musics/mainMenu.ogg"));
  menuMusic.setLoop(true);
  // The menu music plays at half the saved music volume.
  menuMusic.setVolume(static_cast<float>(saveFile.options().audio().musicvolume()) * 0.5f);
  goToMainMenu();
  applySoundVolumes();
  lastLevel = -1;
  endingLevel = 0;
}

// Makes no window and loads no save, and it never writes one: only the factories and the
// controller table are set.
Game::Game(Bare) {
  writesSaveFiles = false;
  makeLevelMenu = createLevelMenu;
  makeLevelScene = createLevelScene;
  makePuzzleScene = createPuzzleScene;
  makeVictoryScreen = createVictoryScreen;
  fillControllerModels();
}

Game::~Game() {
  shutdownPlatform(*this);
  // The platform has gone; the scenes go next, so that their assets leave the
  // layers before the pointer goes.
  levelScene.reset();
  victoryScreen.reset();
  mainMenu.reset();
  levelMenu.reset();
  ending.reset();
  pointer.reset();
  menuMusic.stop();
  resources.clear();
  // Protobuf is shut down only by a game that owns the process's libraries, as no protobuf use may
  // follow it.
  if (ownsProcessLibraries) google::protobuf::ShutdownProtobufLibrary();
}

void Game::fillControllerModels() {
  controllerModels[1118] = {{654, 1}, {655, 1}, {1817, 1}, {721, 2}, {733, 2}, {739, 2}, {746, 2}, {765, 2}};
  controllerModels[1356] = {{1476, 3}, {2508, 3}};
  controllerModels[5227] = {{2306, 3}};
  controllerModels[10462] = {{4354, 4}, {4418, 4}};
  controllerModels[1406] = {{8201, 5}};
}

const std::vector<sf::VideoMode>& Game::fullscreenModes() {
  // The list is read once and kept, so later calls return the same one.
  if (!fullscreenModesRead) {
    fullscreenModes_ = sf::VideoMode::getFullscreenModes();
    fullscreenModesRead = true;
  }
  return fullscreenModes_;
}

void Game::createWindow() {
  const auto& opts = saveFile.options().window();
  sf::Uint32 style = sf::Style::Default;
  bool fullscreen = opts.style() == SaveFile::Options::Window::WINDOW_FULLSCREEN;
  if (fullscreen)
    style = sf::Style::Fullscreen;
  else if (opts.style() == SaveFile::Options::Window::WINDOW_BORDERLESS)
    style = sf::Style::None;
  else
    style = sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close;

  sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
  sf::VideoMode mode;
  if (fullscreen) {
    // The desktop mode when the list does not hold it: never an empty mode.
    mode = desktop;
    for (const sf::VideoMode& m : fullscreenModes()) {
      if (m == desktop) {
        mode = m;
        break;
      }
    }
  } else {
    mode = windowedMode(opts.x(), opts.y(), desktop);
  }
  // No depth, stencil or antialiasing, with an OpenGL 1.1 context asked for.
  sf::ContextSettings settings(0, 0, 0, 1, 1);
  window.create(mode, "Zarbolt", style, settings);
  if (!window.isOpen()) {
    std::fprintf(stderr, "zarbolt: the game's window could not be created\n");
    // The game cannot run without its window, so the process ends with status 1.
    endProcess(1);
  }
  if (!fullscreen) window.setPosition(sf::Vector2i(0, 0));
  window.setMouseCursorVisible(false);
  window.setKeyRepeatEnabled(false);
  window.setJoystickThreshold(5.f);
  // The view is set for the size the window really got, which may differ from the mode asked for.
  onResize(window.getSize().x, window.getSize().y);
  sf::Image icon;
  // A missing icon, or one smaller than 64 by 64, leaves the system's default.
  if (icon.loadFromFile(dataPath("assets/imgs/icon.png")) && icon.getSize().x >= 64 && icon.getSize().y >= 64)
    window.setIcon(64, 64, icon.getPixelsPtr());
  window.setFramerateLimit(60);
}

void Game::onResize(unsigned width, unsigned height) {
  sf::View view(sf::FloatRect(0.f, 0.f, kDesignWidth, kDesignHeight));
  auto* opts = saveFile.mutable_options()->mutable_window();
  // Keeps the design's shape: when the window is wider (a > b) the view takes b/a of the width,
  // centred, so a = 2 and b = 1.5 give width 0.75 starting at 0.125; a narrower window is banded
  // at top and bottom the same way.
  if (opts->display() != SaveFile::Options::Window::DISPLAY_STRETCHED && width > 0 && height > 0) {
    float a = static_cast<float>(width) / static_cast<float>(height);
    float b = kDesignWidth / kDesignHeight;
    if (a > b)
      view.setViewport(sf::FloatRect((1.f - b / a) / 2.f, 0.f, b / a, 1.f));
    else
      view.setViewport(sf::FloatRect(0.f, (1.f - a / b) / 2.f, 1.f, a / b));
  }
  window.setView(view);
  // The size is saved on every resize, so the next start opens at it.
  opts->set_x(static_cast<int32_t>(width));
  opts->set_y(static_cast<int32_t>(height));
  save();
}

void Game::save() {
  if (writesSaveFiles) writeSaveData(*this);
}

void Game::applySoundVolumes() {
  resources.applySoundVolumes(saveFile.options().audio().soundvolume(), timeScale);
}

sf::Vector2f Game::toDesign(sf::Vector2i p) const { return window.mapPixelToCoords(p, window.getView()); }
sf::Vector2i Game::toWindow(sf::Vector2f p) const { return window.mapCoordsToPixel(p, window.getView()); }
sf::Vector2f Game::mouseInDesign() const { return toDesign(sf::Mouse::getPosition(window)); }

void Game::advanceRunControl() {
  if (levelScene) levelScene->advance();
}

// ---- layers ----

void Game::pushToLayer(int i, Asset* asset) {
  // An index out of range or a null asset is ignored. Pushing leaves layerEpoch as it is, because
  // walkLayer's copy simply does not hold the new asset.
  if (i < 0 || i >= kLayerCount || !asset) return;
  layers[i].push_back(asset);
}

void Game::removeFromLayers(Asset* asset) {
  for (auto& l : layers) {
    // Takes every occurrence of the asset out of each layer; the epoch moves only when something
    // left, which tells walkLayer to check.
    auto it = std::remove(l.begin(), l.end(), asset);
    if (it != l.end()) {
      l.erase(it, l.end());
      ++layerEpoch;
    }
  }
}

void Game::clearLayers() {
  // The last layer is never cleared here, and the epoch moves even when the layers were already
  // empty.
  for (int i = 0; i < kLayerCount - 1; ++i) layers[i].clear();
  ++layerEpoch;
}

void Game::walkLayer(int i, int64_t step) {
  // A step may open or close a scene, push into this layer or remove assets
  // of another: walk a copy and skip what left the layers meanwhile.
  const std::vector<Asset*> copy = layers[i];
  uint64_t epoch = layerEpoch;
  for (Asset* a : copy) {
    if (layerEpoch != epoch) {
      bool present = false;
      for (const auto& l : layers)
        if (std::find(l.begin(), l.end(), a) != l.end()) {
          present = true;
          break;
        }
      if (!present) continue;
    }
    // Frozen assets stay in the layers and are drawn, but they are not updated.
    if (!a->isFrozen()) a->update(step);
  }
}

// ---- loop ----

void Game::run() {
  sf::Clock clock;
  FixedStepClock steps;
  // rand is seeded once per run, from the clock.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  while (window.isOpen()) {
    // The time since the last frame goes into the clock, and then as many steps run as it holds.
    steps.addElapsed(clock.restart().asMicroseconds());
    bool open = steps.runSteps([this](int64_t step) {
      processEvents();
      if (!window.isOpen()) return false;
      update(step);
      return true;
    });
    // A window closed during a step ends the loop before anything more is drawn.
    if (!open) return;
    if (pointer) pointer->followPointer();
    render();
  }
}

void Game::processEvents() {
  // A stop asked for by a signal closes the window, as the player would.
  if (stopRequested() && window.isOpen()) {
    window.close();
    return;
  }
  sf::Event event;
  while (window.pollEvent(event)) {
    switch (event.type) {
      case sf::Event::Closed:
        window.close();
        return;
      case sf::Event::Resized:
        onResize(event.size.width, event.size.height);
        break;
      default:
        // Every other event goes to the scenes through the input routing.
        routeEvent(*this, event);
        break;
    }
    // An event may close the window, and the events still queued are then left unpolled.
    if (!window.isOpen()) return;
  }
}

void Game::update(int64_t step) {
  stepLeaderboards(*this, step);
  if (levelScene) levelScene->cursorCheck();
  // Layer 0 is not updated; the board updates right after layer 5's assets and the cans right
  // after layer 9's.
  for (int i = 1; i <= 14; ++i) {
    walkLayer(i, step);
    if (i == 5 && levelScene) levelScene->boardUpdate(step);
    if (i == 9 && levelScene) levelScene->cansStep(step);
  }
  if (pointer) pointer->update(step);
  switch (state) {
    case SCENE_MAIN_MENU:
      if (mainMenu) mainMenu->step(step);
      break;
    case SCENE_LEVEL_MENU:
      if (levelMenu) levelMenu->step(step);
      break;
    case SCENE_LEVEL:
      if (levelScene && !unseenStep) levelScene->step(step);
      break;
    case SCENE_VICTORY:
      if (victoryScreen) victoryScreen->step(step);
      break;
    case SCENE_ENDING:
      if (ending) ending->update(step);
      // The ending's step may have closed it.
      if (ending) ending->updateTextWindow(step);
      break;
    default:
      break;
  }
}

void Game::render() {
  drawFrame();
  window.display();
}

void Game::drawFrame() {
  target().clear(sf::Color::Black);
  // A level's open options window covers the score panel and the eater: its
  // panel and entries (layers 9 and 10) are drawn right after layer 13, and
  // its key pictures (of layer 13, now under the panel) once more above them.
  OptionsWindow* options = state == SCENE_LEVEL && levelScene ? levelScene->optionsWindow() : nullptr;
  const bool optionsOnTop = options && options->isOpen();
  auto drawLayer = [this](int i) {
    for (Asset* a : layers[i])
      if (!a->isHidden()) a->draw();
  };
  for (int i = 0; i < kLayerCount; ++i) {
    if (!(optionsOnTop && (i == 9 || i == 10))) drawLayer(i);
    // The level menu's score panels are drawn just above the background layer.
    if (i == 0 && state == SCENE_LEVEL_MENU && levelMenu) levelMenu->drawScorePanels();
    if (i == 13 && state == SCENE_VICTORY && victoryScreen) victoryScreen->drawScorePanels();
    if (i == 13 && optionsOnTop) {
      drawLayer(9);
      drawLayer(10);
      options->drawIcons();
    }
    if (i == 5 && levelScene) levelScene->boardDraw();
  }
  // The level's overlays come after every layer.
  if (state == SCENE_LEVEL && levelScene) levelScene->drawOverlays();
}

// ---- scene switches ----

void Game::goToMainMenu() {
  levelMenu.reset();
  clearLayers();
  sceneSwitched();
  // The first main menu loads everything while state is still SCENE_NONE.
  mainMenu.reset();
  mainMenu = std::make_unique<MainMenu>(*this);
  state = SCENE_MAIN_MENU;
  // The music carries on across menus, and it starts only when it is not already playing.
  if (menuMusicOpen && menuMusic.getStatus() != sf::Music::Playing) menuMusic.play();
}

void Game::goToLevelMenu() {
  mainMenu.reset();
  clearLayers();
  sceneSwitched();
  levelMenu = makeLevelMenu(*this);
  state = SCENE_LEVEL_MENU;
  if (menuMusicOpen && menuMusic.getStatus() != sf::Music::Playing) menuMusic.play();
}

void Game::enterLevel(int level) {
  enterScene([this, level] { return makeLevelScene(*this, level); });
}

void Game::enterPuzzle(std::shared_ptr<const Puzzle> puzzle) {
  enterScene([this, puzzle] { return makePuzzleScene(*this, puzzle); });
}

void Game::enterScene(const std::function<std::unique_ptr<LevelSceneBase>()>& make) {
  levelMenu.reset();
  if (levelScene) {
    // Leave first, then drop what leaving built (a level menu or the ending).
    const bool leaves = leavesAfterLevel;
    // leavesAfterLevel is held off during this leave, so that leaving does not close the window,
    // and it is put back for the new level.
    leavesAfterLevel = false;
    leaveLevel();
    leavesAfterLevel = leaves;
    levelMenu.reset();
    ending.reset();
  }
  clearLayers();
  sceneSwitched();
  levelScene = make();
  if (!levelScene) {
    // A factory that makes no scene falls back to the level menu.
    goToLevelMenu();
    return;
  }
  state = SCENE_LEVEL;
  menuMusic.stop();
}

void Game::leaveLevel() {
  if (!levelScene) return;
  if (levelScene->level() >= 0) lastLevel = levelScene->level();
  // A played level with a negative index is a puzzle; its home's puzzle is kept as lastPuzzle, and
  // lastLevel keeps the last real level.
  if (const PlayedLevel* played = levelScene->playedLevel())
    if (played->levelIndex() < 0) lastPuzzle = played->programHome().puzzle;
  // closeVictory sets state back to SCENE_LEVEL, and the branches below move it on again.
  closeVictory();
  // A level left in the middle of a stepped cell must not leave the loop
  // stepping without drawing.
  instantMode = false;
  levelScene.reset();
  clearLayers();
  sceneSwitched();
  // Next comes a closed window, the level menu when no ending is due, or the ending, whose kind is
  // read from endingLevel before it is cleared.
  if (leavesAfterLevel) {
    window.close();
  } else if (endingLevel == 0) {
    goToLevelMenu();
  } else {
    openEnding();
    endingLevel = 0;
  }
}

void Game::openVictory() {
  victoryScreen = makeVictoryScreen(*this);
  // The level stays built underneath, but update now steps the victory screen instead.
  state = SCENE_VICTORY;
  sceneSwitched();
}

void Game::closeVictory() {
  // sceneSwitched is called only when a victory screen actually went.
  if (victoryScreen) {
    victoryScreen.reset();
    sceneSwitched();
  }
  state = SCENE_LEVEL;
  if (levelScene) levelScene->victoryClosed();
}

void Game::openEnding() {
  state = SCENE_ENDING;
  sceneSwitched();
  // An odd endingLevel gives the dark ending, and an even one the light ending.
  ending = std::make_unique<EndingScene>(*this, endingLevel % 2 == 1);
}

void Game::closeEnding() {
  // This runs from the ending's own update, which returns at once after it.
  ending.reset();
  sceneSwitched();
  goToLevelMenu();
}
