/*
 * Runs the level menu: a scrolling map of level buttons split into an upper and a lower half, with
 * light and dark buttons for each pair of levels, fog sheets above and below the unlocked part,
 * and an information panel on the right. The constructor builds buttons, fog and panel, then
 * selectLevel draws the panel and refreshWorld shows the current world's buttons. step fades in
 * fresh buttons and animates scrolling; hover, click and dispatchAction react to input. The save
 * file is the shared state: which world is shown, which half is on screen, and which levels are
 * unlocked, finished or fresh. Clicks that leave the menu destroy it, so nothing may follow them.
 */
#include "menus/level_menu.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "localization/translation_table.hpp"
#include "menus/clickable_text.hpp"
#include "menus/controller_icon.hpp"
#include "menus/custom_window.hpp"
#include "menus/input_bindings.hpp"
#include "menus/level_menu_rules.hpp"
#include "menus/leaderboard_link.hpp"
#include "menus/opaque_extent.hpp"
#include "menus/score_panels.hpp"

namespace {
// The map is drawn only in the rows that no opaque fog covers, and without
// blending (it is opaque).
class LevelMapAsset : public Asset {
 public:
  explicit LevelMapAsset(Game& owner) : Asset(owner, "levelMenuLevels", {1166, 1890}, {0.f, 0.f}) {}
  const LevelMenuFog* fog = nullptr;

  // Draws only the rows that are both on screen and clear of fog. For example, a map scrolled to y
  // = -300 gives from = 0 and to = min(1080, 1590) = 1080, so texture rows 300 to 1380 are drawn
  // at the top of the screen.
  void draw() override {
    if (!sprite.getTexture()) return;
    const int mapTop = static_cast<int>(sprite.getPosition().y);
    int from = std::max({0, mapTop});
    int to = std::min({1080, mapTop + 1890});
    if (fog) {
      sf::Vector2i clear = fog->clearRows();
      from = std::max(from, clear.x);
      to = std::min(to, clear.y);
    }
    if (to <= from) return;
    sf::Sprite part(sprite);
    part.setTextureRect({0, from - mapTop, 1166, to - from});
    part.setPosition(sprite.getPosition().x, static_cast<float>(from));
    owner.target().draw(part, renderStates());
  }
};

// The information panel covers the screen right of the map. Its pictures are
// transparent left of the panel's shadow and opaque right of its edge: the
// backdrop draws nothing of the first part and the last without blending.
class PanelBackdropAsset : public Asset {
 public:
  // Takes the widest visible range and the rightmost opaque edge over both pictures, so one
  // rectangle pair suits both worlds. If either texture is missing, the whole width is drawn with
  // blending.
  explicit PanelBackdropAsset(Game& owner) : Asset(owner, "levelMenuLight", {1920, 1080}, {0.f, 0.f}) {
    left_ = 1920;
    opaqueFrom_ = 0;
    for (const char* name : {"levelMenuLight", "levelMenuDark"}) {
      const sf::Texture* t = owner.texture(name);
      if (!t) {
        left_ = 0;
        opaqueFrom_ = 1920;
        return;
      }
      const OpaqueExtent& e = opaqueExtentOf(*t);
      left_ = std::min(left_, e.firstVisibleColumn);
      opaqueFrom_ = std::max(opaqueFrom_, e.opaqueFromColumn);
    }
    // Keeps the blended strip from having a negative width.
    opaqueFrom_ = std::max(opaqueFrom_, left_);
  }

  void draw() override {
    if (!sprite.getTexture()) return;
    sf::Sprite part(sprite);
    if (opaqueFrom_ > left_) {
      part.setTextureRect({left_, 0, opaqueFrom_ - left_, 1080});
      part.setPosition(static_cast<float>(left_), 0.f);
      owner.target().draw(part);
    }
    if (opaqueFrom_ < 1920) {
      part.setTextureRect({opaqueFrom_, 0, 1920 - opaqueFrom_, 1080});
      part.setPosition(static_cast<float>(opaqueFrom_), 0.f);
      owner.target().draw(part, sf::RenderStates(sf::BlendNone));
    }
  }

 private:
  int left_, opaqueFrom_;
};

// Drawn without blending onto the transparent canvas, so the picture's own alpha is copied and the
// backdrop's transparent columns stay transparent.
void drawPicture(Game& game, sf::RenderTarget& target, const std::string& name) {
  const sf::Texture* t = game.texture(name);
  if (!t) return;
  sf::Sprite s(*t);
  target.draw(s, sf::RenderStates(sf::BlendNone));
}

// A font that cannot be found leaves the text without one; the string is converted from UTF-8 so
// translated text keeps its characters.
sf::Text panelText(Game& game, const std::string& font, const std::string& utf8, unsigned size, sf::Color colour) {
  sf::Text t;
  if (const sf::Font* f = game.font(font)) t.setFont(*f);
  t.setCharacterSize(size);
  t.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
  t.setFillColor(colour);
  return t;
}
}  // namespace

LevelMenu::LevelMenu(Game& owner_) : owner(owner_) {
  // A level remembered by the Game wins; otherwise the first level of the saved world is selected.
  selectedLevel = initialMenuLevel(owner.lastLevel, owner.saveData());

  panelBackdrop = std::make_unique<PanelBackdropAsset>(owner);
  auto map = std::make_unique<LevelMapAsset>(owner);
  // The raw pointer keeps access to the fog field after ownership moves into levelMap.
  LevelMapAsset* mapAsset = map.get();
  levelMap = std::move(map);
  levelMap->setOpaque(true);
  owner.pushToLayer(0, levelMap.get());
  createCanvas(panelCanvas, 1920, 1080);
  exitText = std::make_unique<ClickableText>(owner, translate("exitBtn"), sf::Vector2f(95.f, 9.f), "Dosis-Bold", 60);
  backIcon = std::make_unique<ControllerIcon>(owner, input_action::Back, sf::Vector2f(25.f, 25.f));
  upArrow = std::make_unique<ButtonMenuArrow>(owner, sf::Vector2f(70.f, 870.f));
  downArrow = std::make_unique<ButtonMenuArrow>(owner, sf::Vector2f(965.f, 870.f));
  worldIcon = std::make_unique<ControllerIcon>(owner, input_action::Switch, sf::Vector2f(1200.f, 980.f));
  worldIcon->hide();
  scoresIcon = std::make_unique<ControllerIcon>(owner, input_action::Speed, sf::Vector2f(1600.f, 980.f));

  const SaveFile& save = owner.saveData();
  for (int i = 0; i < kLevelCount; ++i) {
    auto button = std::make_unique<ButtonMenuLevel>(owner, i, levelButtonPosition(i / 2));
    // Each level's world comes from its save entry when there is one and from the catalogue
    // otherwise; its button goes into that world's array at the pair index i / 2.
    bool dark = i < save.level_size() ? save.level(i).isdarkworld() : isDarkLevel(i);
    (dark ? darkButtons : lightButtons)[i / 2] = std::move(button);
  }
  // Entries of an odd save (a pair with two levels of one world) leave a gap:
  // fill it so every pair has a button in both worlds.
  for (int k = 0; k < kPairCount; ++k) {
    if (!lightButtons[k]) lightButtons[k] = std::make_unique<ButtonMenuLevel>(owner, 2 * k, levelButtonPosition(k));
    if (!darkButtons[k]) darkButtons[k] = std::make_unique<ButtonMenuLevel>(owner, 2 * k + 1, levelButtonPosition(k));
  }

  menuFog = std::make_unique<LevelMenuFog>(owner);
  // The map is clipped by the fog only from here on.
  mapAsset->fog = menuFog.get();
  // Offset 0 shows the upper half, kMenuScrollMax the lower half.
  scrollOffset = save.isabove() ? 0 : kMenuScrollMax;

  // The panel is drawn and the buttons refreshed before the remaining assets are pushed to their
  // layers.
  selectLevel(selectedLevel);
  refreshWorld();
  owner.pushToLayer(1, upArrow.get());
  owner.pushToLayer(1, downArrow.get());
  owner.pushToLayer(1, exitText.get());
  owner.pushToLayer(0, backIcon.get());
  owner.pushToLayer(0, panelBackdrop.get());
  owner.pushToLayer(0, worldIcon.get());
  owner.pushToLayer(0, scoresIcon.get());
}

// Only the assets pushed here are removed; the level buttons, arrows' base class and fog sheets
// are removed by their own destructors.
LevelMenu::~LevelMenu() {
  for (Asset* a : {static_cast<Asset*>(levelMap.get()), static_cast<Asset*>(panelBackdrop.get()),
                   static_cast<Asset*>(exitText.get()), static_cast<Asset*>(backIcon.get()),
                   static_cast<Asset*>(worldIcon.get()), static_cast<Asset*>(scoresIcon.get()),
                   static_cast<Asset*>(upArrow.get()), static_cast<Asset*>(downArrow.get())})
    owner.removeFromLayers(a);
}

// 1 for the dark world, 0 otherwise.
int LevelMenu::world() const { return owner.saveData().isdarkworld() ? 1 : 0; }

std::array<std::unique_ptr<ButtonMenuLevel>, 21>& LevelMenu::currentButtons() {
  return world() ? darkButtons : lightButtons;
}

bool LevelMenu::levelUnlocked(int level) const {
  const SaveFile& save = owner.saveData();
  return level >= 0 && level < save.level_size() && save.level(level).isunlocked();
}

void LevelMenu::selectLevel(int level) {
  // Every call redraws the whole panel canvas, so callers avoid calling it when nothing has
  // changed.
  ++panelRedraws;
  const bool dark = world() == 1;
  const sf::Color colour = dark ? sf::Color::White : sf::Color::Black;
  selectedLevel = level;
  panelCanvas.clear(sf::Color::Transparent);
  drawPicture(owner, panelCanvas, dark ? "levelMenuDark" : "levelMenuLight");

  // -1 means no level, and then no title is drawn.
  if (level != -1) {
    LevelDefinition definition;
    LevelCatalogue::buildLevel(level, definition);
    sf::Text title = panelText(owner, fontFor("Dosis-Bold"),
                               translate("levelText") + menuTitleId(pairOfLevel(level)) + ": " + definition.title, 50,
                               colour);
    title.setPosition(1200.f, 50.f);
    panelCanvas.draw(title);
  }
  if (leaderboardsExist(owner)) selectLeaderboardLevel(owner, level);

  const char* headings[3] = {"levelMonsters", "levelTiles", "levelMoves"};
  const float headingY[3] = {170.f, 459.f, 748.f};
  for (int k = 0; k < 3; ++k) {
    sf::Text h = panelText(owner, fontFor("Oswald-Bold"), translate(headings[k]), 30, colour);
    // Centres each heading in a column 291 pixels wide starting at x = 1257.
    h.setPosition(1257.f + (291.f - h.getLocalBounds().width) / 2.f, headingY[k]);
    panelCanvas.draw(h);
  }
  // The Puzzles world is always open: the world label always shows.
  sf::Text worldLabel = panelText(owner, fontFor("Oswald-Bold"), translate(dark ? "levelDW" : "levelLW"), 30, colour);
  worldLabel.setPosition(1270.f, 987.f);
  panelCanvas.draw(worldLabel);
  // The icon was hidden when it was built and is shown once a label exists beside it.
  worldIcon->show();
  sf::Text scores =
      panelText(owner, fontFor("Oswald-Bold"), translate(owner.showGlobalScores ? "globalScores" : "friendScores"), 30,
                colour);
  scores.setPosition(1670.f, 987.f);
  panelCanvas.draw(scores);
  panelCanvas.display();
  panelBackdrop->useTexture(panelCanvas.getTexture());
  // The rectangle is set to the whole canvas after the texture is swapped in.
  panelBackdrop->sprite.setTextureRect({0, 0, 1920, 1080});
}

void LevelMenu::arrowsShowHalf() {
  // Clip 0 while the upper half is shown, clip 1 for the lower half.
  int clip = owner.saveData().isabove() ? 0 : 1;
  upArrow->playActionNow(clip);
  downArrow->playActionNow(clip);
}

void LevelMenu::refreshWorld() {
  const int w = world();
  auto& current = currentButtons();
  auto& other = w ? lightButtons : darkButtons;
  // Only the other world's buttons are hidden here; the current world's are shown or hidden one by
  // one below.
  for (auto& b : other) b->hide();
  levelMap->sprite.setColor(w ? sf::Color(255, 170, 170, 255) : sf::Color::White);
  // Level 24 is the light level of pair 12, the first pair placed in the lower half; the arrows
  // appear only once it is unlocked and are never hidden here.
  if (levelUnlocked(24)) {
    upArrow->show();
    downArrow->show();
  }
  layoutMenu();
  exitText->setColor(levelUnlocked(24) || w ? sf::Color::White : sf::Color::Black);
  arrowsShowHalf();
  const SaveFile& save = owner.saveData();
  for (int i = 0; i < kPairCount; ++i) {
    ButtonMenuLevel& b = *current[i];
    int level = 2 * i + w;
    bool finished = level < save.level_size() && save.level(level).isfinished();
    // Clip 0 or 1 for an unfinished light or dark level, 2 or 3 once finished.
    b.playActionNow(w + (finished ? 2 : 0));
    if (levelUnlocked(level))
      b.show();
    else
      b.hide();
  }
}

void LevelMenu::layoutMenu() {
  // Everything scrolls together: each asset keeps its home position and moves up by the offset.
  const float s = static_cast<float>(scrollOffset);
  exitText->setPosition(sf::Vector2f(95.f, 9.f - s));
  backIcon->setPosition({25.f, 25.f - s});
  upArrow->setPosition({70.f, 870.f - s});
  downArrow->setPosition({965.f, 870.f - s});
  levelMap->setPosition({0.f, -s});
  menuFog->placeFog(-scrollOffset);
  for (auto* list : {&lightButtons, &darkButtons})
    for (int k = 0; k < kPairCount; ++k) (*list)[k]->setPosition(levelButtonPosition(k) - sf::Vector2f(0.f, s));
}

void LevelMenu::toggleHalf() {
  // A second click while the map scrolls would set both directions at once.
  if (scrollingUp || scrollingDown) return;
  SaveFile& save = owner.saveData();
  if (save.isabove())
    scrollingDown = true;
  else
    scrollingUp = true;
  // The half flips at once; step animates the scroll and saves when it ends.
  save.set_isabove(!save.isabove());
}

void LevelMenu::switchWorld() {
  // Light, dark once it is open, then the puzzles, and round again.
  SaveFile& save = owner.saveData();
  // From the light world the dark world follows only once level 1, the first dark level, is
  // unlocked; from the dark world, or with it still locked, the puzzle world follows.
  if (!save.isdarkworld() && levelUnlocked(1)) {
    save.set_isdarkworld(true);
    owner.save();
    selectLevel(selectedLevel);
    refreshWorld();
    return;
  }
  save.set_isdarkworld(false);
  save.set_ispuzzleworld(true);
  owner.save();
  // Nothing may touch the menu after this call.
  owner.goToLevelMenu();  // destroys this menu
}

void LevelMenu::step(int64_t stepMicroseconds) {
  backIcon->refresh();
  worldIcon->refresh();
  scoresIcon->refresh();
  // While the fog is revealing, buttons do not fade and the map does not scroll.
  if (menuFog->revealing) {
    menuFog->placeFog(-scrollOffset);
  } else {
    const float dt = static_cast<float>(stepMicroseconds) / 1e6f;
    const bool above = owner.saveData().isabove();
    auto& current = currentButtons();
    for (int i = 0; i < kPairCount; ++i) {
      ButtonMenuLevel& b = *current[i];
      if (b.isVisible() && b.fresh) {
        // While the upper half is shown, buttons of pairs 12 and up do not fade in.
        if (i > 11 && above) break;
        b.fadeIn(dt);
      }
    }
    if (scrollingUp || scrollingDown) {
      // The offset is cast back to an integer each step, so it moves in whole pixels.
      if (scrollingUp)
        scrollOffset = static_cast<int32_t>(scrollOffset - kScrollSpeed * dt);
      else
        scrollOffset = static_cast<int32_t>(scrollOffset + kScrollSpeed * dt);
      layoutMenu();
      // Overshoot is clamped to the end of the range, then the layout is redone, the half is saved
      // and the arrows are updated.
      if ((scrollingUp && scrollOffset <= 0) || (scrollingDown && scrollOffset >= kMenuScrollMax)) {
        scrollOffset = scrollingUp ? 0 : kMenuScrollMax;
        scrollingUp = scrollingDown = false;
        layoutMenu();
        owner.save();
        arrowsShowHalf();
      }
    }
  }
  // Called every step; the fog itself skips drifting while it reveals.
  menuFog->driftFog();
}

void LevelMenu::hover(sf::Vector2f point) {
  for (auto& b : currentButtons()) {
    if (b->isVisible() && b->hitTest(point)) {
      // The panel is redrawn only when the level under the pointer changes.
      if (b->levelIndex != selectedLevel) selectLevel(b->levelIndex);
      return;
    }
  }
}

void LevelMenu::click(sf::Vector2f point) {
  const bool above = owner.saveData().isabove();
  auto& current = currentButtons();
  for (int i = 0; i < kPairCount; ++i)
    if (current[i]->isVisible() && current[i]->fresh && freshBlocksInput(i, above)) return;
  if (exitText->hitTest(point)) {
    owner.goToMainMenu();  // destroys this menu
    return;
  }
  if (upArrow->hitTest(point) || downArrow->hitTest(point)) {
    toggleHalf();
    return;
  }
  // The world label switches worlds for the pointer too.
  if (sf::FloatRect(1190.f, 970.f, 360.f, 70.f).contains(point)) {
    switchWorld();  // may destroy this menu
    return;
  }
  const int w = world();
  for (int i = 0; i < kPairCount; ++i) {
    if (current[i]->isVisible() && current[i]->hitTest(point)) {
      // Even pairs index the light levels and odd the dark, so the world is added to twice the
      // pair.
      owner.enterLevel(2 * i + w);  // destroys this menu
      return;
    }
  }
}

void LevelMenu::dispatchAction(int action) {
  if (action == input_action::Speed) {
    owner.showGlobalScores = !owner.showGlobalScores;
    // The panel is redrawn so the scores label matches the new choice.
    selectLevel(selectedLevel);
  } else if (action == input_action::Switch) {
    switchWorld();  // may destroy this menu
  }
}

void LevelMenu::drawScorePanels() {
  // The qualified name calls the free function, not this member.
  if (leaderboardsExist(owner)) ::drawScorePanels(owner, false);
}
