/*
 * Shows the victory panel after a level is won. The constructor renders a 1318×778 canvas with the
 * message, the scores label and three column headings, and hands it to the panel asset. It then
 * reads the score panel's three scores and records the victory in the save. Online, recording also
 * submits the solution and checks achievements. Last, the constructor builds the keep-editing and
 * next-level buttons, their texts, and a gif area between them. Drawn parts live in layers 13 and
 * 14. The Speed action toggles global and friend scores, and clicks either close the screen, leave
 * the level, or go to the gif.
 */
#include "menus/victory_screen.hpp"

#include "frame/game.hpp"
#include "localization/translation_table.hpp"
#include "menus/clickable_text.hpp"
#include "menus/controller_icon.hpp"
#include "menus/custom_window.hpp"
#include "menus/input_bindings.hpp"
#include "menus/leaderboard_link.hpp"
#include "menus/opaque_extent.hpp"
#include "menus/score_board.hpp"
#include "menus/score_panels.hpp"
#include "menus/victory_gif.hpp"
#include "menus/victory_links.hpp"
#include "play/played_level.hpp"

namespace {
// Applied to a button's partner text when the button is hovered, and the other way round.
const sf::Color kPartnerTint(153, 153, 255, 255);

// The panel's picture is opaque inside its rounded frame: that part is drawn
// without blending.
class VictoryPanelAsset : public Asset {
 public:
  explicit VictoryPanelAsset(Game& owner) : Asset(owner, "victoryScreen", {1318, 778}, {301.f, 151.f}) {
    const sf::Texture* picture = owner.texture("victoryScreen");
    // Without the texture, the inset falls back to the panel's full width of 1318.
    inset_ = picture ? opaqueExtentOf(*picture).opaqueInset : 1318;
  }
  void draw() override {
    // Nothing is drawn until redrawVictory gives the sprite a texture.
    if (sprite.getTexture()) drawWithOpaqueInside(owner.target(), sprite, inset_);
  }

 private:
  int inset_;
};

sf::Text victoryText(Game& game, const std::string& font, const std::string& key, unsigned size) {
  sf::Text t;
  if (const sf::Font* f = game.font(fontFor(font))) t.setFont(*f);
  t.setCharacterSize(size);
  std::string utf8 = translate(key);
  // The translation is decoded from UTF-8 so that non-ASCII text renders correctly.
  t.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
  t.setFillColor(sf::Color::White);
  return t;
}
}  // namespace

ButtonVictoryScreen::ButtonVictoryScreen(Game& owner_, const std::string& animation, sf::Vector2f pos)
    : Button(owner_, animation, pos, sf::Color::White) {
  endAction = true;
  holdLastFrame = true;
  playAction(0);
  // The button puts itself on layer 14 and takes itself off in its destructor.
  owner.pushToLayer(14, this);
}

ButtonVictoryScreen::~ButtonVictoryScreen() { owner.removeFromLayers(this); }

VictoryScreen::VictoryScreen(Game& owner_) : owner(owner_) {
  createCanvas(canvas, 1318, 778);
  if (VictoryLevelLinks* l = links()) l->switchMusic(true);
  panel = std::make_unique<VictoryPanelAsset>(owner);
  // The canvas must be drawn and handed to the panel before the panel is pushed to a layer.
  redrawVictory();
  const int level = owner.levelScene ? owner.levelScene->level() : -1;
  // Levels 40 and 41 are kept as the game's endingLevel.
  if (level == 40 || level == 41) owner.endingLevel = level;
  if (VictoryLevelLinks* l = links())
    if (ScoreBoard* board = l->scorePanel()) {
      auto s = board->getScores();
      // The first three scores are taken. haveScores stays false without links or a score board,
      // and recordVictory then passes null.
      scores = {s[0], s[1], s[2]};
      haveScores = true;
    }
  // This needs scores and haveScores set above.
  recordVictory();

  scoresIcon = std::make_unique<ControllerIcon>(owner, input_action::Speed, sf::Vector2f(1535.f, 390.f));
  keepButton = std::make_unique<ButtonVictoryScreen>(owner, "keepEditing", sf::Vector2f(350.f, 800.f));
  keepText = std::make_unique<ClickableText>(owner, translate("keepEditing"), sf::Vector2f(450.f, 805.f), "Dosis-Bold", 60);
  nextButton = std::make_unique<ButtonVictoryScreen>(owner, "nextLevel", sf::Vector2f(1485.f, 800.f));
  nextText = std::make_unique<ClickableText>(owner, translate("nextLevel"), sf::Vector2f(0.f, 0.f), "Dosis-Bold", 60);
  // The text's right end is placed 25 px left of the next button.
  nextText->placeLeftOf({1485.f, 800.f}, 25.f);
  owner.pushToLayer(13, panel.get());
  owner.pushToLayer(13, scoresIcon.get());
  owner.pushToLayer(14, keepText.get());
  owner.pushToLayer(14, nextText.get());
  // The gif spans the gap between keepText's right edge and nextText's left edge, with 30 px
  // margins. Both texts must therefore be placed first.
  gif = std::make_unique<VictoryGif>(owner, keepText->hitRect.left + keepText->hitRect.width + 30.f,
                                     static_cast<float>(nextText->hitRect.left) - 30.f);
}

VictoryScreen::~VictoryScreen() {
  // The gif is reset first, before the layered parts are removed.
  gif.reset();
  owner.removeFromLayers(panel.get());
  owner.removeFromLayers(scoresIcon.get());
  owner.removeFromLayers(keepText.get());
  owner.removeFromLayers(nextText.get());
  // The buttons leave layer 14 in their own destructors.
}

// The result is null when there is no level scene or it is not a VictoryLevelLinks.
VictoryLevelLinks* VictoryScreen::links() { return dynamic_cast<VictoryLevelLinks*>(owner.levelScene.get()); }

void VictoryScreen::redrawVictory() {
  canvas.clear(sf::Color::Transparent);
  if (const sf::Texture* t = owner.texture("victoryScreen")) {
    sf::Sprite s(*t);
    // BlendNone copies the picture's alpha onto the transparent canvas instead of blending with
    // it.
    canvas.draw(s, sf::RenderStates(sf::BlendNone));
  }
  sf::Text message = victoryText(owner, "Dosis-Bold", "victoryMessage", 80);
  // The message is centred: (1318 − width) / 2.
  message.setPosition((1318.f - message.getLocalBounds().width) / 2.f, 10.f);
  canvas.draw(message);
  sf::Text scoresLabel = victoryText(owner, "Oswald-Bold", owner.showGlobalScores ? "globalScores" : "friendScores", 30);
  scoresLabel.setPosition(1280.f, 300.f);
  // The label is turned 90 degrees so that it runs down the panel's right side at x 1280.
  scoresLabel.setRotation(90.f);
  canvas.draw(scoresLabel);
  const char* headings[3] = {"levelMonsters", "levelTiles", "levelMoves"};
  const float columns[3] = {80.f, 485.f, 890.f};
  for (int k = 0; k < 3; ++k) {
    sf::Text h = victoryText(owner, "Oswald-Bold", headings[k], 30);
    // Each heading is centred in a 322-px column starting at x 80, 485 or 890.
    h.setPosition(columns[k] + (322.f - h.getLocalBounds().width) / 2.f, 170.f);
    canvas.draw(h);
  }
  // display() must run before the texture is handed over, and the texture rect covers the whole
  // canvas.
  canvas.display();
  panel->useTexture(canvas.getTexture());
  panel->sprite.setTextureRect({0, 0, 1318, 778});
}

void VictoryScreen::recordVictory() {
  // Without a level scene, nothing is recorded and nothing is saved.
  if (!owner.levelScene) return;
  const int level = owner.levelScene->level();
  const PlayedLevel* played = owner.levelScene->playedLevel();
  SaveFile& save = owner.saveData();
  // A level that gives no score panel gives no scores: the stored ones stay.
  if (played)
    played->recordVictory(save, haveScores ? &scores : nullptr);
  else
    recordVictoryInSave(save, level, haveScores ? &scores : nullptr);
  // Submissions and achievements happen only when leaderboards exist and the game is online.
  if (leaderboardsExist(owner) && owner.online) {
    if (played)
      submitSelectedSolution(owner, packCurrentSlot(played->progress(save), played->source().dark()));
    else
      submitSolution(owner, level, packCurrentSlot(save, level));
    // The achievements are the campaign's: a puzzle grants none.
    if (level < 0) {
      owner.save();
      return;
    }
    AchievementFacts facts;
    VictoryLevelLinks* l = links();
    if (l) {
      facts.spareInOut = l->hasSpareInOut();
      facts.emptyOutputs = l->countEmptyOutputs();
      facts.allOnOneRowWithJump = l->allOnOneRowWithJump();
      facts.boardHasEmptyIf = l->containsChar('_');
      // threeDistinctSolutions is set only when a score board exists, and checkAchievements skips
      // it when it is empty.
      if (ScoreBoard* board = l->scorePanel()) facts.threeDistinctSolutions = [board] { return board->threeDistinctSolutions(); };
    }
    // This captures this and is called during checkAchievements, while the screen still exists.
    facts.allBeatDeveloper = [this] { return allBeatDeveloper(owner); };
    achievementGranted = checkAchievements(level, save, facts, *achievementStore(owner));
  }
  // Both paths end with one save, after the victory and any achievements are recorded.
  owner.save();
}

void VictoryScreen::step(int64_t) {
  scoresIcon->refresh();
  gif->step();
}

bool VictoryScreen::back() { return gif->back(); }

void VictoryScreen::hover(sf::Vector2f point) {
  // Hovering only tints partners here and resets no colour.
  if (nextButton->hitTest(point)) nextText->label.setFillColor(kPartnerTint);
  if (nextText->hitTest(point)) nextButton->sprite.setColor(kPartnerTint);
  if (keepButton->hitTest(point)) keepText->label.setFillColor(kPartnerTint);
  if (keepText->hitTest(point)) keepButton->sprite.setColor(kPartnerTint);
  gif->hover(point);
}

void VictoryScreen::click(sf::Vector2f point) {
  // A click outside the panel closes it, and nothing after that line may touch members.
  if (!containsTruncated(hitRect, point)) {
    owner.closeVictory();  // destroys this screen
    return;
  }
  // The gif gets the click first. If it handles the click, the buttons are not tested.
  if (gif->click(point)) return;
  if (nextButton->hitTest(point) || nextText->hitTest(point)) {
    owner.leaveLevel();  // destroys this screen and the level
    return;
  }
  if (keepButton->hitTest(point) || keepText->hitTest(point)) owner.closeVictory();
}

void VictoryScreen::dispatchAction(int action) {
  // Only the Speed action is handled. It flips the game-wide setting and redraws the label.
  if (action != input_action::Speed) return;
  owner.showGlobalScores = !owner.showGlobalScores;
  redrawVictory();
}

void VictoryScreen::drawScorePanels() {
  // The game's score panels are drawn only when leaderboards exist.
  if (leaderboardsExist(owner)) ::drawScorePanels(owner, true);
}
