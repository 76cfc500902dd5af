#include "menus/level_menu_fog.hpp"

#include "frame/game.hpp"
#include "menus/level_menu_rules.hpp"

namespace {
// Only the map's width of a sheet can be seen: the information panel covers
// the rest, so the sheets are cut there and cost no pixels under the panel.
constexpr int kVisibleFogWidth = 1166;
}  // namespace

LevelMenuFog::LevelMenuFog(Game& owner_) : owner(owner_) {
  if (const sf::Texture* t = owner.texture("levelMenuFog")) {
    // The catalogue owns the texture; only the fog repeats it sideways.
    const_cast<sf::Texture*>(t)->setRepeated(true);
  }
  for (auto& s : topSheets) s = std::make_unique<Asset>(owner, "levelMenuFog", sf::Vector2i(1500, 1383), sf::Vector2f(0.f, -300.f));
  for (auto& s : bottomSheets) s = std::make_unique<Asset>(owner, "levelMenuFog", sf::Vector2i(1500, 1383), sf::Vector2f(0.f, 1170.f));
  applyRects();
  for (auto& s : topSheets) owner.pushToLayer(0, s.get());
  for (auto& s : bottomSheets) owner.pushToLayer(0, s.get());
}

LevelMenuFog::~LevelMenuFog() {
  for (auto& s : topSheets) owner.removeFromLayers(s.get());
  for (auto& s : bottomSheets) owner.removeFromLayers(s.get());
}

void LevelMenuFog::applyRects() {
  Asset* sheets[4] = {topSheets[0].get(), topSheets[1].get(), bottomSheets[0].get(), bottomSheets[1].get()};
  for (int i = 0; i < 4; ++i) {
    FogRect r = fogSheetRect(i, drift);
    sheets[i]->sprite.setTextureRect({r.left, r.top, kVisibleFogWidth, r.height});
  }
}

void LevelMenuFog::driftFog() {
  if (revealing) return;
  drift = (drift + 1) % 1024;
  applyRects();
}

void LevelMenuFog::nextRevealStep() {
  if (!revealing) {
    revealStep = -2;
    revealing = true;
  }
  revealStep += 2;
}

void LevelMenuFog::placeFog(int a) {
  const SaveFile& save = owner.saveData();
  const int w = save.isdarkworld() ? 1 : 0;
  sf::Color tint = w ? sf::Color::Black : sf::Color::White;
  for (auto& s : topSheets) s->sprite.setColor(tint);
  for (auto& s : bottomSheets) s->sprite.setColor(tint);

  FogHeights f = fogHeights(save, w);
  bool slidTop = false, slidBottom = false;
  int bottom = f.bottom;
  if (f.revealBottom && !bottomRevealed) {
    nextRevealStep();
    bottom += revealStep - kFogRevealRow;
    slidBottom = true;
  }
  for (auto& s : bottomSheets) s->setPosition({0.f, static_cast<float>(a + bottom)});
  int top = f.top;
  if (f.revealTop && !topRevealed) {
    nextRevealStep();
    top += kFogRevealRow - revealStep;
    slidTop = true;
  }
  for (auto& s : topSheets) s->setPosition({0.f, static_cast<float>(a + top)});
  if (revealing && revealStep >= kFogRevealRow) {
    revealing = false;
    if (slidTop) topRevealed = true;
    if (slidBottom) bottomRevealed = true;
  }
}
