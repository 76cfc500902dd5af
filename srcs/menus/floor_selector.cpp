/*
 * FloorSelector shows the current floor, from -3 to +3, with two arrow buttons that step it. The
 * number is drawn as the up arrow's label, each arrow shows clip 1 at its end of the range, and
 * the down arrow reuses the same frames flipped. Every step first calls links.dropAtPointer, then
 * setHeight, which redraws and passes the floor to links.setFloor.
 */
#include "menus/floor_selector.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "menus/level_buttons.hpp"

namespace {
constexpr int kTopHeight = 3;
constexpr int kBottomHeight = -3;
}  // namespace

// A Button on layer 1 whose clip plays once and holds its last frame; the destructor takes it off
// the layers.
ButtonArrowsMultiBtn::ButtonArrowsMultiBtn(Game& owner_, sf::Vector2f p)
    : Button(owner_, "arrowsMulti", p, sf::Color::White) {
  endAction = true;
  holdLastFrame = true;
  owner.pushToLayer(1, this);
}

ButtonArrowsMultiBtn::~ButtonArrowsMultiBtn() { owner.removeFromLayers(this); }

// Flipping keeps the rectangle's left and width but starts it at its bottom edge with a negative
// height, which draws the frame upside down.
void ButtonArrowsMultiBtn::showState(int clip, bool upsideDown) {
  playActionNow(clip);
  if (!upsideDown) return;
  sf::IntRect r = sprite.getTextureRect();
  sprite.setTextureRect({r.left, r.top + r.height, r.width, -r.height});
}

FloorSelector::FloorSelector(Game& owner_, int startHeight, LevelControlLinks& l) : owner(owner_), links(l) {
  upArrow = std::make_unique<ButtonArrowsMultiBtn>(owner, sf::Vector2f(1265.f, 705.f));
  downArrow = std::make_unique<ButtonArrowsMultiBtn>(owner, sf::Vector2f(1265.f, 835.f));
  // Only the up arrow's label gets a font and size; the down arrow's label is switched on but
  // given no text here.
  upArrow->hasLabel = true;
  downArrow->hasLabel = true;
  if (const sf::Font* f = owner.font("Dosis-Bold")) upArrow->label.setFont(*f);
  upArrow->label.setCharacterSize(50);
  // An out-of-range start floor is clamped, so 5 starts at +3.
  height = std::clamp(startHeight, kBottomHeight, kTopHeight);
  setHeight(height);
}

// 2 becomes "+2", 0 stays "0" and -3 keeps its own sign.
std::string FloorSelector::heightLabel(int h) { return (h > 0 ? "+" : "") + std::to_string(h); }

void FloorSelector::showHeight(int h) {
  sf::Text& label = upArrow->label;
  label.setString(heightLabel(h));
  // 2F is bright behind the number: it is written dark there.
  upArrow->setLabelColor(h == 1 ? sf::Color(32, 32, 32, 255) : sf::Color::White);
  sf::FloatRect b = label.getLocalBounds();
  // Centres the text over a 113-pixel span from x 1265, counting the bounds' left offset: a
  // 40-pixel-wide label with no offset lands at 1301.5.
  label.setPosition(1265.f + (113.f - b.width - b.left) / 2.f, 760.f);
  height = h;
  // Clip 1 at either end of the range, clip 0 otherwise.
  upArrow->showState(h == kTopHeight ? 1 : 0, false);
  downArrow->showState(h == kBottomHeight ? 1 : 0, true);
}

// showHeight only redraws; setHeight also tells the links.
void FloorSelector::setHeight(int h) {
  showHeight(h);
  links.setFloor(h);
}

void FloorSelector::floorUp() {
  // The carried item is dropped even when the floor is already at its limit.
  links.dropAtPointer();
  if (height != kTopHeight) setHeight(height + 1);
}

void FloorSelector::floorDown() {
  links.dropAtPointer();
  if (height != kBottomHeight) setHeight(height - 1);
}

// Each arrow is tested on its own, so a point inside both would step up and then down.
void FloorSelector::click(sf::Vector2f point) {
  if (upArrow->hitTest(point)) floorUp();
  if (downArrow->hitTest(point)) floorDown();
}

// Tested against this object's own hitRect, not the arrows'.
bool FloorSelector::contains(sf::Vector2f point) const { return containsTruncated(hitRect, point); }

void FloorSelector::enable() {
  upArrow->enable();
  downArrow->enable();
}

void FloorSelector::disable() {
  upArrow->disable();
  downArrow->disable();
}
