/*
 * Adds a "save GIF" control to the victory screen that records the winning run. `start` rebuilds
 * the run from the live level and save data and creates a `RunGifMaker`. `step` must then be
 * called each update: it gives the maker short time slices and moves the progress bar. `finish`
 * saves the bytes and shows a message. `GifStatus` stands in place of the button for the bar or
 * the message, and the button returns after `kMessageSeconds`. `back` cancels a recording.
 */
#include "menus/victory_gif.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <cmath>

#include "frame/asset.hpp"
#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/save_access.hpp"
#include "language/headless_runner.hpp"
#include "language/level_index.hpp"
#include "localization/translation_table.hpp"
#include "menus/clickable_text.hpp"
#include "menus/victory_screen.hpp"
#include "persistence/gif_files.hpp"
#include "play/level_scene.hpp"
#include "play/played_level.hpp"
#include "play/monster_final.hpp"
#include "play/monster_tower.hpp"

namespace {
const sf::Color kTrack(0x2B, 0x24, 0x40);
const sf::Color kEdge(0xE8, 0xC9, 0x8F);
const sf::Color kBar(32, 255, 165);
// Hovering the button tints the label with this colour, and the other way round.
const sf::Color kPartnerTint(153, 153, 255, 255);
constexpr float kButtonSize = 90.f;
constexpr float kGap = 15.f;
constexpr float kBarTop = 800.f;
constexpr unsigned kLabelSize = 40;
constexpr unsigned kStatusSize = 24;
// A slice of recording at most this often, and this long: the game keeps
// drawing its own frames in between.
constexpr float kSliceInterval = 1.f / 60.f;
// Each slice gets at most 8 ms of work.
constexpr double kSliceBudget = 0.008;
// A message stays this long, then the button comes back.
constexpr float kMessageSeconds = 6.f;

// The progress bar while recording, else up to two lines of message.
class GifStatus : public Asset {
 public:
  // The status has no texture of its own; its `draw` override paints everything.
  GifStatus(Game& owner, sf::FloatRect area) : Asset(owner, "", {0, 0}, {area.left, area.top}), area_(area) {}
  void setProgress(double p, const std::string& caption) {
    progress_ = p;
    // Progress shows one caption line above the bar; message lines hide the bar.
    lines_[0] = caption;
    lines_[1].clear();
    showsBar_ = true;
  }
  void setLines(const std::string& first, const std::string& second) {
    lines_[0] = first;
    lines_[1] = second;
    showsBar_ = false;
  }
  void draw() override {
    sf::RenderTarget& target = owner.target();
    float y = area_.top;
    for (const std::string& line : lines_) {
      if (line.empty()) continue;
      sf::Text t = text(line);
      // A line too long for the bar is made smaller until it fits.
      const float width = t.getLocalBounds().width;
      // Scales uniformly: a 400 px line in a 300 px area gets scale 0.75.
      if (width > area_.width) t.setScale(area_.width / width, area_.width / width);
      // Centred on the scaled width and rounded to whole pixels. Lines are 36 px apart, and the
      // bar starts 44 px down.
      t.setPosition(std::round(area_.left + (area_.width - t.getGlobalBounds().width) / 2.f), y);
      target.draw(t);
      y += 36.f;
    }
    if (!showsBar_) return;
    sf::RectangleShape track({area_.width, 22.f});
    track.setPosition(area_.left, area_.top + 44.f);
    track.setFillColor(kTrack);
    track.setOutlineColor(kEdge);
    track.setOutlineThickness(2.f);
    target.draw(track);
    // Progress is clamped to 0..1 before it sets the bar width.
    sf::RectangleShape bar({static_cast<float>(area_.width * std::clamp(progress_, 0.0, 1.0)), 22.f});
    bar.setPosition(area_.left, area_.top + 44.f);
    bar.setFillColor(kBar);
    target.draw(bar);
  }

 private:
  sf::Text text(const std::string& utf8) {
    sf::Text t;
    if (const sf::Font* f = owner.font(fontFor("Dosis-Bold"))) t.setFont(*f);
    t.setCharacterSize(kStatusSize);
    t.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
    t.setFillColor(sf::Color::White);
    return t;
  }

  sf::FloatRect area_;
  double progress_ = 0.0;
  std::string lines_[2];
  bool showsBar_ = false;
};

// The winning run as the live level played it: the committed program of the
// current slot, the cans of this run, and its scores from the headless runner.
bool recipeOfLiveRun(Game& game, RunRecipe& recipe, GifCaption& caption, std::string& stem) {
  auto* level = dynamic_cast<LevelScene*>(game.levelScene.get());
  // Only a live `LevelScene` can be recorded; otherwise nothing starts.
  if (!level) return false;
  const PlayedLevel& played = level->played();
  const SaveFile::Level& entry = played.progress(game.saveData());
  // The level's last slot must exist in the save, since its program is replayed.
  if (entry.lastslot() < 0 || entry.lastslot() >= entry.slot_size()) return false;
  recipe.level = level->levelIndex;
  if (played.levelIndex() < 0) recipe.played = played.clone();
  recipe.cells.clear();
  for (int type : entry.slot(entry.lastslot()).map().monster()) recipe.cells.push_back(type);
  // The cell list is padded with zeros, or cut, to exactly `kCells`.
  recipe.cells.resize(kCells, 0);
  recipe.inputs = level->tower().inputs;
  recipe.expected = level->final().expected;
  HeadlessRunner runner;
  // Scores are recomputed headlessly. They fill the caption and the file name.
  CheckResult r = runner.scoreSolution(packSolution(recipe.cells, played.source().dark()), played.source(),
                                       recipe.inputs, recipe.expected);
  caption = {played.shortId(), level->definition.title, r.monstersNb, r.tilesNb, r.movesNb};
  stem = played.fileStem();
  return true;
}
}  // namespace

VictoryGif::VictoryGif(Game& owner, float left, float right) : owner_(owner), left_(left), right_(right) {
  button_ = std::make_unique<ButtonVictoryScreen>(owner_, "saveGif", sf::Vector2f(left_, kBarTop));
  // The label starts at the origin; `layOut` places it.
  label_ = std::make_unique<ClickableText>(owner_, translate("saveGif"), sf::Vector2f(0.f, 0.f), "Dosis-Bold", kLabelSize);
  layOut();
  owner_.pushToLayer(14, label_.get());
}

VictoryGif::~VictoryGif() {
  // A recording still running is dropped with its worker.
  maker_.reset();
  owner_.removeFromLayers(label_.get());
  if (status_) owner_.removeFromLayers(status_.get());
}

void VictoryGif::layOut() {
  // The button and its label, centred in the free part of the bar; a label
  // too wide for it is left out (the button keeps its hint).
  const float room = right_ - left_;
  const float labelWidth = label_->textSize().x;
  // With room 400 and a label 250 wide, 90+15+250 = 355 fits. x is then left + 23, after rounding
  // 22.5.
  const bool withLabel = kButtonSize + kGap + labelWidth <= room;
  const float width = withLabel ? kButtonSize + kGap + labelWidth : kButtonSize;
  const float x = std::round(left_ + (room - width) / 2.f);
  button_->setPosition(sf::Vector2f(x, kBarTop));
  // The label is positioned even when it will be hidden.
  label_->setPosition(sf::Vector2f(x + kButtonSize + kGap, kBarTop + 15.f));
  if (withLabel)
    label_->show();
  else
    label_->hide();
}

double VictoryGif::progress() const { return maker_ ? maker_->progress() : 0.0; }

void VictoryGif::hover(sf::Vector2f point) {
  // No hover while recording or while a message shows.
  if (!buttonShown_) return;
  const bool onButton = button_->hitTest(point);
  const bool onLabel = label_->isVisible() && label_->hitTest(point);
  if (onButton) label_->label.setFillColor(kPartnerTint);
  if (onLabel) button_->sprite.setColor(kPartnerTint);
  if ((onButton || onLabel) && owner_.pointer) owner_.pointer->setTooltipOverVictory(translate("saveGifHint"), 0);
}

bool VictoryGif::click(sf::Vector2f point) {
  if (!buttonShown_) return false;
  // The label counts as a hit only while it is visible.
  if (!button_->hitTest(point) && !(label_->isVisible() && label_->hitTest(point))) return false;
  start();
  return true;
}

bool VictoryGif::back() {
  // Only a running recording can be cancelled; resetting drops its work.
  if (!maker_) return false;
  maker_.reset();
  showMessage(translate("gifCancelled"), "");
  return true;
}

void VictoryGif::start() {
  RunRecipe recipe;
  GifCaption caption;
  // If the run cannot be rebuilt, nothing changes.
  if (!recipeOfLiveRun(owner_, recipe, caption, fileStem_)) return;
  baseName_ = gifBaseName(fileStem_, caption.monsters, caption.tiles, caption.moves);
  maker_ = std::make_unique<RunGifMaker>(owner_, recipe, caption);
  // The progress takes the place of the button and its label.
  showButton(false);
  // The status is created on first use, then reused.
  if (!status_) {
    status_ = std::make_unique<GifStatus>(owner_, sf::FloatRect(left_, kBarTop + 8.f, right_ - left_, 80.f));
    owner_.pushToLayer(14, status_.get());
  }
  status_->show();
  static_cast<GifStatus*>(status_.get())->setProgress(0.0, translate("gifRecording"));
  // The first slice waits one interval after the start.
  sliceClock_.restart();
}

void VictoryGif::showButton(bool shown) {
  buttonShown_ = shown;
  if (shown) {
    button_->show();
    // `layOut` runs again because hiding dropped the label, which may fit again.
    layOut();
  } else {
    button_->hide();
    button_->unhover();
    label_->hide();
  }
}

void VictoryGif::step() {
  if (!maker_) {
    // After a message has shown for 6 s, the status hides and the button returns.
    if (status_ && status_->isVisible() && messageClock_.getElapsedTime().asSeconds() > kMessageSeconds) {
      status_->hide();
      showButton(true);
    }
    return;
  }
  // One slice per frame of the game, however many update steps the frame has.
  if (sliceClock_.getElapsedTime().asSeconds() < kSliceInterval) return;
  sliceClock_.restart();
  // `work` returns true once recording ends, whether or not it failed.
  if (maker_->work(kSliceBudget)) {
    finish();
    return;
  }
  static_cast<GifStatus*>(status_.get())->setProgress(maker_->progress(), translate("gifRecording"));
}

void VictoryGif::finish() {
  // `maker_` is emptied first, so later `step` calls run the message timer.
  std::unique_ptr<RunGifMaker> done = std::move(maker_);
  if (done->failed()) {
    showMessage(translate("gifFailed"), done->error());
    return;
  }
  GifSaveResult saved = saveGifBeside(saveFolder(), baseName_, done->bytes());
  if (saved.ok)
    showMessage(translate("gifSaved"), saved.path.rfind("./", 0) == 0 ? saved.path.substr(2) : saved.path);
  else
    showMessage(translate("gifFailed"), saved.error);
}

void VictoryGif::showMessage(const std::string& first, const std::string& second) {
  message_ = first + (second.empty() ? "" : " " + second);
  // `message_` keeps both parts joined by a space. The status gets them as separate lines, if it
  // exists.
  if (status_) static_cast<GifStatus*>(status_.get())->setLines(first, second);
  messageClock_.restart();
}
