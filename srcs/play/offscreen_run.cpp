#include "play/offscreen_run.hpp"

#include <SFML/Graphics/View.hpp>
#include <array>
#include <cstring>
#include <typeinfo>

#include "frame/asset.hpp"
#include "frame/fixed_step.hpp"
#include "frame/game.hpp"
#include "frame/program_state.hpp"
#include "language/grid.hpp"
#include "language/level_index.hpp"
#include "persistence/save_defaults.hpp"
#include "play/board.hpp"
#include "play/level_scene.hpp"
#include "play/played_level.hpp"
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

// Backdrops kept: a look per floor of a dark level, and one more.
constexpr size_t kKeptBackdrops = 8;

// What a plain picture draws: the same pieces draw the same pixels.
struct Piece {
  const Asset* asset;
  const sf::Texture* texture;
  sf::IntRect rect;
  std::array<float, 16> matrix;
  sf::Color colour;
  bool operator==(const Piece& o) const {
    return asset == o.asset && texture == o.texture && rect == o.rect && matrix == o.matrix && colour == o.colour;
  }
};

Piece pieceOf(const Asset& a) {
  Piece p{&a, a.getSprite().getTexture(), a.getSprite().getTextureRect(), {}, a.getSprite().getColor()};
  std::memcpy(p.matrix.data(), a.getSprite().getTransform().getMatrix(), sizeof(float) * 16);
  return p;
}

// The stage's save data: the host's options without sound, the level's entry
// with the program in its only slot. Never written to disk.
void fillStageSave(SaveFile& stage, const SaveFile& host, const RunRecipe& recipe) {
  fillDefaults(stage, {}, host.options().language().empty() ? "english" : host.options().language());
  if (host.has_options()) *stage.mutable_options() = host.options();
  stage.mutable_options()->mutable_audio()->set_musicvolume(0);
  stage.mutable_options()->mutable_audio()->set_soundvolume(0);
  SaveFile::Level* entry = nullptr;
  if (recipe.played) {
    entry = &recipe.played->progress(stage);
  } else {
    while (stage.level_size() <= recipe.level) stage.add_level();
    entry = stage.mutable_level(recipe.level);
    if (recipe.level < host.level_size()) *entry = host.level(recipe.level);
  }
  entry->clear_slot();
  entry->set_lastslot(0);
  // The help of a first visit would open over the board.
  entry->set_hasbeenopenedonce(true);
  const bool dark = recipe.played ? recipe.played->source().dark() : isDarkLevel(recipe.level);
  const int cells = dark ? kCells : kCellsPerFloor;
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

struct OffscreenRun::Backdrop {
  std::vector<Piece> pieces;
  // A plain texture, not the render target it was drawn in: sampling a
  // render target makes the software rasterizer finish its queue first.
  sf::Texture picture;
};

OffscreenRun::OffscreenRun(Game& host, const RunRecipe& recipe, bool idleStill) {
  StageScope scope(timeScale_, instantMode_, actionFinished_);
  stage_ = std::make_unique<Game>(Game::Bare{});
  stage_->ownsProcessLibraries = false;
  stage_->playsMusic = false;
  stage_->idleClipsFrozen = idleStill;
  stage_->resources.borrowPicturesFrom(&host.resources);
  // The run ends where the game would open the victory screen.
  stage_->makeVictoryScreen = [](Game&) { return std::unique_ptr<VictoryScene>(); };
  fillStageSave(stage_->saveData(), host.saveData(), recipe);
  if (recipe.played) {
    std::shared_ptr<const PlayedLevel> played = recipe.played;
    stage_->enterScene([this, played] { return std::make_unique<LevelScene>(*stage_, played->clone()); });
  } else {
    stage_->enterLevel(recipe.level);
  }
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
  // The widgets laid out as the game shows them at launch (the first frame
  // is drawn before any update step).
  level->step(stepForScale(timeScale));
  noteFloor();
  backdropSprite_ = std::make_unique<Asset>(*stage_, "", sf::Vector2i{0, 0}, sf::Vector2f{0.f, 0.f});
  backdropSprite_->setOpaque(true);
}

OffscreenRun::~OffscreenRun() {
  StageScope scope(timeScale_, instantMode_, actionFinished_);
  backdropSprite_.reset();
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

void OffscreenRun::noteFloor() {
  LevelScene* level = scene();
  if (!level || !level->isDark) return;
  const int floor = level->board().currentFloorIndex();
  if (floors_.empty() || floors_.back().floor != floor) floors_.push_back({steps_, floor});
}

void OffscreenRun::advance(int64_t count, bool drawnAfter) {
  StageScope scope(timeScale_, instantMode_, actionFinished_);
  for (int64_t i = 0; i < count && !ended(); ++i) {
    stage_->unseenStep = !drawnAfter || i + 1 < count;
    // A stepped cell runs back to back in the game too; the recorded run
    // never steps, so every update is one step at normal speed.
    stage_->update(stepForScale(timeScale));
    ++steps_;
    noteFloor();
  }
  stage_->unseenStep = false;
  // The counters of the steps no frame showed.
  if (LevelScene* level = scene(); level && drawnAfter) level->scorePanel()->redrawPanel();
}

const sf::Texture* OffscreenRun::backdropFor(const std::vector<Asset*>& plain, sf::Vector2u size) {
  std::vector<Piece> pieces;
  for (const Asset* a : plain) pieces.push_back(pieceOf(*a));
  for (size_t i = 0; i < backdrops_.size(); ++i)
    if (backdrops_[i]->pieces == pieces && backdrops_[i]->picture.getSize() == size) {
      std::rotate(backdrops_.begin() + static_cast<std::ptrdiff_t>(i), backdrops_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  backdrops_.end());
      return &backdrops_.back()->picture;
    }
  sf::RenderTexture canvas;
  if (!canvas.create(size.x, size.y)) return nullptr;
  // Drawn as the frame would draw them: on black, in the design view.
  canvas.setView(sf::View(sf::FloatRect(0.f, 0.f, kDesignWidth, kDesignHeight)));
  canvas.clear(sf::Color::Black);
  stage_->drawTarget = &canvas;
  for (Asset* a : plain) a->draw();
  stage_->drawTarget = nullptr;
  canvas.display();
  auto made = std::make_unique<Backdrop>();
  made->pieces = std::move(pieces);
  made->picture = canvas.getTexture();
  if (backdrops_.size() == kKeptBackdrops) backdrops_.erase(backdrops_.begin());
  backdrops_.push_back(std::move(made));
  return &backdrops_.back()->picture;
}

void OffscreenRun::draw(sf::RenderTarget& target) {
  StageScope scope(timeScale_, instantMode_, actionFinished_);
  // The backmost layer starts with plain pictures that stay the same while
  // the floor does: they come from a backdrop, copied pixel for pixel.
  std::vector<Asset*>& back = stage_->layers[0];
  std::vector<Asset*> plain;
  size_t lead = 0;
  for (; lead < back.size(); ++lead) {
    Asset* a = back[lead];
    if (a->isHidden()) continue;
    if (typeid(*a) != typeid(Asset)) break;
    plain.push_back(a);
  }
  const sf::Texture* backdrop = plain.empty() ? nullptr : backdropFor(plain, target.getSize());
  std::vector<Asset*> whole;
  if (backdrop) {
    sf::Sprite& sprite = backdropSprite_->getSprite();
    sprite.setTexture(*backdrop, true);
    sprite.setScale(kDesignWidth / static_cast<float>(backdrop->getSize().x),
                    kDesignHeight / static_cast<float>(backdrop->getSize().y));
    whole = back;
    back.assign(1, backdropSprite_.get());
    back.insert(back.end(), whole.begin() + static_cast<std::ptrdiff_t>(lead), whole.end());
  }
  target.setView(sf::View(sf::FloatRect(0.f, 0.f, kDesignWidth, kDesignHeight)));
  stage_->drawTarget = &target;
  stage_->drawFrame();
  stage_->drawTarget = nullptr;
  if (backdrop) back = std::move(whole);
}
