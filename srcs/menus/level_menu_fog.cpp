#include "menus/level_menu_fog.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "menus/level_menu_rules.hpp"
#include "menus/opaque_extent.hpp"

namespace {
// Only the map's width of a sheet can be seen: the information panel covers
// the rest, so the sheets are cut there and cost no pixels under the panel.
constexpr int kVisibleFogWidth = 1166;
constexpr int kSheetHeight = 1383;

int opaqueRowsOf(const Asset& sheet) {
  if (!sheet.texture) return 0;
  return std::min(opaqueExtentOf(*sheet.texture).coveringTopRows, kSheetHeight);
}

// A fog sheet draws its covering rows (nearly opaque) without blending. The
// first sheet of each pair lies under the second at the same height, so its
// covering rows are hidden and not drawn at all.
class FogSheet : public Asset {
 public:
  FogSheet(Game& owner, sf::Vector2f position, bool underTwin)
      : Asset(owner, "levelMenuFog", {1500, kSheetHeight}, position), underTwin_(underTwin) {}

  void draw() override {
    if (!sprite.getTexture()) return;
    const int opaqueRows = opaqueRowsOf(*this);
    const sf::IntRect r = sprite.getTextureRect();
    const bool upsideDown = r.height < 0;
    // Displayed rows [from, to) of the sheet.
    auto drawRows = [&](int from, int to, bool opaque) {
      if (to <= from || (opaque && underTwin_)) return;
      sf::RenderStates states;
      if (opaque && sprite.getColor().a == 255) states.blendMode = sf::BlendNone;
      // The sheet repeats sideways: its rectangle is drawn as the pieces that
      // lie within the texture (the rasterizer wraps a repeated texture that
      // is not a power of two slowly).
      const int textureWidth = static_cast<int>(sprite.getTexture()->getSize().x);
      int left = r.left % textureWidth, x = 0;
      while (x < r.width) {
        const int piece = std::min(r.width - x, textureWidth - left);
        sf::Sprite part(sprite);
        if (upsideDown)
          part.setTextureRect({left, r.top - from, piece, -(to - from)});
        else
          part.setTextureRect({left, r.top + from, piece, to - from});
        part.setPosition(sprite.getPosition().x + static_cast<float>(x),
                         sprite.getPosition().y + static_cast<float>(from));
        owner.target().draw(part, states);
        x += piece;
        left = 0;
      }
    };
    if (upsideDown) {
      drawRows(0, kSheetHeight - opaqueRows, false);
      drawRows(kSheetHeight - opaqueRows, kSheetHeight, true);
    } else {
      drawRows(0, opaqueRows, true);
      drawRows(opaqueRows, kSheetHeight, false);
    }
  }

 private:
  bool underTwin_;
};
}  // namespace

LevelMenuFog::LevelMenuFog(Game& owner_) : owner(owner_) {
  for (int i = 0; i < 2; ++i) {
    topSheets[i] = std::make_unique<FogSheet>(owner, sf::Vector2f(0.f, -300.f), i == 0);
    bottomSheets[i] = std::make_unique<FogSheet>(owner, sf::Vector2f(0.f, 1170.f), i == 0);
  }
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

sf::Vector2i LevelMenuFog::clearRows() const {
  const int opaqueRows = opaqueRowsOf(*topSheets[1]);
  const int top = static_cast<int>(topSheets[1]->sprite.getPosition().y) + opaqueRows;
  const int bottom = static_cast<int>(bottomSheets[1]->sprite.getPosition().y) + kSheetHeight - opaqueRows;
  return {top, bottom};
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
