#pragma once
// The one object that lives for the whole run: the window, the resources, the
// menu music, the save data, the pointer and the scene shown. It switches
// scenes, advances the game in fixed steps and draws one frame per pass.

#include <SFML/Audio.hpp>
#include <SFML/Graphics.hpp>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "frame/asset.hpp"
#include "frame/fixed_step.hpp"
#include "frame/music_track.hpp"
#include "frame/resource_catalogue.hpp"
#include "frame/scene_interfaces.hpp"
#include "language/headless_runner.hpp"
#include "menus/key_chord.hpp"
#include "online/leaderboard_manager.hpp"
#include "online/online_services.hpp"
#include "save.pb.h"

class Puzzle;
class MainMenu;
class EndingScene;
class MonsterMouse;

enum SceneState : int {
  SCENE_NONE = 0,
  SCENE_MAIN_MENU = 1,
  SCENE_LEVEL_MENU = 2,
  SCENE_LEVEL = 3,
  SCENE_VICTORY = 4,
  SCENE_ENDING = 5,
};

constexpr int kLayerCount = 16;
constexpr float kDesignWidth = 1920.f;
constexpr float kDesignHeight = 1080.f;

class Game {
 public:
  // The real start with the platform the process entry started (or not):
  // save data, window, music and the first main menu.
  explicit Game(std::unique_ptr<OnlineServices> services);
  // Empty tables, no window and no save files: for tests that build pieces.
  struct Bare {};
  explicit Game(Bare);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void run();
  void processEvents();
  void update(int64_t stepMicroseconds);
  void render();
  // Everything of a frame but showing it (the rasterizer works at display).
  void drawFrame();
  void createWindow();
  void onResize(unsigned width, unsigned height);

  // Scene switches.
  void goToMainMenu();
  void goToLevelMenu();
  void enterLevel(int level);
  // A puzzle of a player's own, played as a level.
  void enterPuzzle(std::shared_ptr<const Puzzle> puzzle);
  void leaveLevel();
  void openVictory();
  void closeVictory();
  void openEnding();
  void closeEnding();
  void enterScene(const std::function<std::unique_ptr<LevelSceneBase>()>& make);
  // Grows at every scene switch: a handler that sees it change returns at once.
  uint64_t sceneSwitches() const { return sceneSwitchCount; }

  // Layers: scenes push what they draw; the Game only points to it.
  void pushToLayer(int layer, Asset* asset);
  void removeFromLayers(Asset* asset);
  void clearLayers();  // layers 0..14
  const std::vector<Asset*>& layer(int i) const { return layers[i]; }

  // Resources.
  const sf::Texture* texture(const std::string& name) { return resources.texture(name); }
  const sf::Font* font(const std::string& name) { return resources.font(name); }
  void playSound(const std::string& name) { resources.playSound(name); }
  void stopSound(const std::string& name) { resources.stopSound(name); }
  void applySoundVolumes();
  ResourceCatalogue& catalogue() { return resources; }

  // Save data.
  void save();
  SaveFile& saveData() { return saveFile; }

  // Input (routing in the menus part).
  void dispatchAction(int action);
  void detectController();
  void useKeyboardIcons();
  void refreshPointerIcon();

  // The run control's advance, reached through the level scene.
  void advanceRunControl();

  // Where assets draw: the window, or an off-screen picture of a recorded run.
  sf::RenderTarget& target() { return drawTarget ? *drawTarget : static_cast<sf::RenderTarget&>(window); }
  sf::RenderTarget* drawTarget = nullptr;
  sf::RenderWindow& renderWindow() { return window; }
  sf::Vector2f mouseInDesign() const;
  sf::Vector2f toDesign(sf::Vector2i windowPixel) const;
  sf::Vector2i toWindow(sf::Vector2f designPoint) const;
  const std::vector<sf::VideoMode>& fullscreenModes();
  MusicTrack& music() { return menuMusic; }
  OptionsWindow* waitingOptionsWindow();

  std::array<std::vector<Asset*>, kLayerCount> layers;
  uint64_t layerEpoch = 0;  // grows whenever an asset leaves a layer

  std::unique_ptr<OnlineServices> services;
  sf::RenderWindow window;
  MusicTrack menuMusic;
  bool menuMusicOpen = false;
  std::unique_ptr<LeaderboardManager> leaderboards;
  ResourceCatalogue resources;
  std::map<int, std::map<int, int>> controllerModels;
  std::unique_ptr<MainMenu> mainMenu;
  std::unique_ptr<LevelMenuScene> levelMenu;
  std::unique_ptr<VictoryScene> victoryScreen;
  std::unique_ptr<EndingScene> ending;
  HeadlessRunner verifier;
  std::unique_ptr<LevelSceneBase> levelScene;
  SaveFile saveFile;
  std::unique_ptr<MonsterMouse> pointer;
  KeyChord keyChord;
  int state = SCENE_NONE;
  bool showGlobalScores = true;
  bool statsReady = false;
  int lastLevel = -1;
  // The identity of the puzzle last left, for the Puzzles world's selection.
  std::string lastPuzzle;
  // Started straight in a puzzle (its author's play-test): leaving it leaves the game.
  bool leavesAfterLevel = false;
  int versionPatch = 1;
  bool platformAvailable = false;
  bool online = false;
  int endingLevel = 0;

  // The scenes of the level part, replaceable by tests.
  std::function<std::unique_ptr<LevelMenuScene>(Game&)> makeLevelMenu;
  std::function<std::unique_ptr<LevelSceneBase>(Game&, int)> makeLevelScene;
  std::function<std::unique_ptr<LevelSceneBase>(Game&, std::shared_ptr<const Puzzle>)> makePuzzleScene;
  std::function<std::unique_ptr<VictoryScene>(Game&)> makeVictoryScreen;

  bool writesSaveFiles = true;
  // The game of the process shuts the serialization library down at its end;
  // a second Game that stages a recorded run must not.
  bool ownsProcessLibraries = true;
  // A stage that records a run: its level opens no music; idle clips may
  // stand still (a run shown many times faster than played would only make
  // them flicker); during an update step that no frame shows (another
  // follows before the next drawing) the scene's widgets and the score
  // panel's picture wait. The run itself is the same.
  bool playsMusic = true;
  bool idleClipsFrozen = false;
  bool unseenStep = false;
  // Loading frames are drawn at most once per 1/60 s.
  sf::Clock loadingDrawClock;

 private:
  void fillControllerModels();
  void sceneSwitched() { ++sceneSwitchCount; }
  void walkLayer(int i, int64_t step);

  uint64_t sceneSwitchCount = 0;
  std::vector<sf::VideoMode> fullscreenModes_;
  bool fullscreenModesRead = false;
};
