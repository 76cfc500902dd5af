#include "play/offscreen_run.hpp"

#include <SFML/Graphics/View.hpp>

#include "frame/fixed_step.hpp"
#include "frame/game.hpp"
#include "frame/program_state.hpp"
#include "language/grid.hpp"
#include "language/level_index.hpp"
#include "persistence/save_defaults.hpp"
#include "play/level_scene.hpp"
#include "play/monster_final.hpp"
#include "play/monster_tower.hpp"

namespace {
// While the stage runs, the program-wide values are its own; the live game's
// come back when the scope ends, whatever happened inside.
class StageScope {
 public:
  StageScope(float& scale, bool& instant, bool& finished)
      : scale_(scale), instant_(instant), finished_(finished),
        liveScale_(timeScale), liveInstant_(instantMode), liveFinished_(actionFinished) {
    timeScale = scale_;
    instantMode = instant_;
    actionFinished = finished_;
  }
  ~StageScope() {
    scale_ = timeScale;
    instant_ = instantMode;
    finished_ = actionFinished;
    timeScale = liveScale_;
    instantMode = liveInstant_;
    actionFinished = liveFinished_;
  }
  StageScope(const StageScope&) = delete;
  StageScope& operator=(const StageScope&) = delete;

 private:
  float& scale_;
  bool& instant_;
  bool& finished_;
  float liveScale_;
  bool liveInstant_, liveFinished_;
};

// The stage's save data: the host's options without sound, the level's entry
// with the program in its only slot. Never written to disk.
void fillStageSave(SaveFile& stage, const SaveFile& host, const RunRecipe& recipe) {
  fillDefaults(stage, {}, host.options().language().empty() ? "english" : host.options().language());
  if (host.has_options()) *stage.mutable_options() = host.options();
  stage.mutable_options()->mutable_audio()->set_musicvolume(0);
  stage.mutable_options()->mutable_audio()->set_soundvolume(0);
  while (stage.level_size() <= recipe.level) stage.add_level();
  SaveFile::Level* entry = stage.mutable_level(recipe.level);
  if (recipe.level < host.level_size()) *entry = host.level(recipe.level);
  entry->clear_slot();
  entry->set_lastslot(0);
  // The help of a first visit would open over the board.
  entry->set_hasbeenopenedonce(true);
  const int cells = isDarkLevel(recipe.level) ? kCells : kCellsPerFloor;
  for (int s = 0; s < 3; ++s) {
    auto* map = entry->add_slot()->mutable_map();
    for (int i = 0; i < cells; ++i) {
      int type = i < static_cast<int>(recipe.cells.size()) ? recipe.cells[static_cast<size_t>(i)] : 0;
      if (!SaveFile::Level::Slot::Map::MonsterType_IsValid(type)) type = 0;
      map->add_monster(static_cast<SaveFile::Level::Slot::Map::MonsterType>(type));
    }
  }
}
}  // namespace

OffscreenRun::OffscreenRun(Game& host, const RunRecipe& recipe) {
  StageScope scope(timeScale_, instantMode_, actionFinished_);
  stage_ = std::make_unique<Game>(Game::Bare{});
  stage_->ownsProcessLibraries = false;
  stage_->resources.borrowPicturesFrom(&host.resources);
  // The run ends where the game would open the victory screen.
  stage_->makeVictoryScreen = [](Game&) { return std::unique_ptr<VictoryScene>(); };
  fillStageSave(stage_->saveData(), host.saveData(), recipe);
  stage_->enterLevel(recipe.level);
  LevelScene* level = scene();
  if (!level) return;
  // The cans of the recorded run, in place of the ones the scene drew.
  level->definition.inputs = recipe.inputs;
  level->definition.expected = recipe.expected;
  level->stop();
  level->setSpeedLevel(0);
  // No pointer over the tower: its cans stay hidden, as in the game.
  level->tower().hover({-1.f, -1.f});
  level->launch();
}

OffscreenRun::~OffscreenRun() {
  StageScope scope(timeScale_, instantMode_, actionFinished_);
  stage_.reset();
}

LevelScene* OffscreenRun::scene() const {
  return stage_ ? dynamic_cast<LevelScene*>(stage_->levelScene.get()) : nullptr;
}

const std::string& OffscreenRun::title() const {
  static const std::string none;
  LevelScene* level = scene();
  return level ? level->definition.title : none;
}

bool OffscreenRun::ended() const {
  LevelScene* level = scene();
  return !level || level->halted || !level->running;
}

bool OffscreenRun::won() const { return stage_ && stage_->state == SCENE_VICTORY; }

void OffscreenRun::advance(int64_t count) {
  StageScope scope(timeScale_, instantMode_, actionFinished_);
  for (int64_t i = 0; i < count && !ended(); ++i) {
    // A stepped cell runs back to back in the game too; the recorded run
    // never steps, so every update is one step at normal speed.
    stage_->update(stepForScale(timeScale));
    ++steps_;
  }
}

void OffscreenRun::draw(sf::RenderTarget& target) {
  StageScope scope(timeScale_, instantMode_, actionFinished_);
  target.setView(sf::View(sf::FloatRect(0.f, 0.f, kDesignWidth, kDesignHeight)));
  stage_->drawTarget = &target;
  stage_->drawFrame();
  stage_->drawTarget = nullptr;
}
