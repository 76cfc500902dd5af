// One of the game's levels as the scene plays it.
#include "language/catalogue_level.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "localization/translation_table.hpp"
#include "menus/victory_record.hpp"
#include "play/played_level.hpp"

namespace {
// Every answer is derived from the level index, either directly or through the CatalogueLevel
// built from it once in the constructor and shared with sharedSource callers.
class CataloguePlay : public PlayedLevel {
 public:
  explicit CataloguePlay(int levelIndex) : level_(std::make_shared<CatalogueLevel>(levelIndex)) {}
  const LevelSource& source() const override { return *level_; }
  std::shared_ptr<const LevelSource> sharedSource() const override { return level_; }
  int levelIndex() const override { return level_->index(); }
  // Every play draws fresh inputs: the scoring instance is for uploads.
  void buildInstance(LevelDefinition& definition) override { LevelCatalogue::buildLevel(level_->index(), definition); }
  // Growth is by empty entries up to the index, so the returned reference is always in range:
  // index 4 on a save holding two levels adds three, leaving five.
  SaveFile::Level& progress(SaveFile& save) const override {
    // A save without this level's entry gets one, so edits are still kept.
    while (save.level_size() <= level_->index()) save.add_level();
    return *save.mutable_level(level_->index());
  }
  ProgramHome programHome() const override { return ProgramHome::ofLevel(level_->index()); }
  std::string boardPrefix() const override { return "level" + std::to_string(level_->index()); }
  // Six consecutive levels share a music floor: indices 0 to 5 give 1, 6 to 11 give 2.
  int musicFloor() const override { return level_->index() / 6 + 1; }
  std::string shortId() const override { return levelIdentifier(level_->index()); }
  std::string title() const override {
    // The translation key joins the identifier with the light or dark suffix, so both variants of
    // a level have their own title.
    return translate("levelTitle" + levelIdentifier(level_->index()) + (level_->dark() ? "-Dark" : "-Light"));
  }
  std::string fileStem() const override {
    return "level-" + levelIdentifier(level_->index()) + (level_->dark() ? "-dark" : "-light");
  }
  void recordVictory(SaveFile& save, const RunScores* scores) const override {
    recordVictoryInSave(save, level_->index(), scores);
  }
  // The copy builds its own CatalogueLevel from the same index instead of sharing level_.
  std::unique_ptr<PlayedLevel> clone() const override { return std::make_unique<CataloguePlay>(level_->index()); }

 private:
  std::shared_ptr<const CatalogueLevel> level_;
};
}  // namespace

// The only way out of this file to a CataloguePlay; callers see just the PlayedLevel interface.
std::unique_ptr<PlayedLevel> playLevel(int levelIndex) { return std::make_unique<CataloguePlay>(levelIndex); }
