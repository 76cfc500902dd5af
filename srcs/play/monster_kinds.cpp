/*
 * Builds and drives the monsters that stand for instructions on the board. InstructionMonster
 * places each one at a grid cell plus a per-kind offset, and it passes alpha, visibility, drawing,
 * updates and shifts on to an optional companion monster. SignedMonster reads its attribute from
 * an AttributeSign companion. changeAttribute() works out the next value, records it in the
 * board's heldAttributes when a level scene exists, and returns the new board character.
 * createBoardMonster() maps a board character to its kind. The floor kind adds a background and a
 * clipped drawing while it travels, and the mag kind owns two rulers in layer 2.
 */
#include "play/monster_kinds.hpp"

#include "frame/game.hpp"
#include "play/board.hpp"
#include "play/item_can.hpp"
#include "play/board_geometry.hpp"
#include "play/level_scene.hpp"

namespace {
// The screen position of a grid cell, shifted by the kind's offset.
sf::Vector2f anchorPlus(int column, int row, sf::Vector2f offset) { return gridToScreen(column, row) + offset; }

const sf::Color kSpeechBlue(96, 114, 221);

void setupText(Game& game, sf::Text& text, const std::string& s, sf::Vector2f at) {
  if (const sf::Font* f = game.font("Dosis-Bold")) text.setFont(*f);
  text.setString(s);
  text.setCharacterSize(40);
  text.setPosition(at);
  // Starts fully transparent, so the draw methods skip the text until fadeText() raises its alpha.
  text.setFillColor(sf::Color(kSpeechBlue.r, kSpeechBlue.g, kSpeechBlue.b, 0));
}

// The In and Out texts fade in and out with their action clip.
void fadeText(Monster& m, sf::Text& text) {
  // On frames 1 to 5 of clip 3 the alpha goes 64, 128, 255, 255, 128; it is 0 on every other frame
  // and clip. The sound goes with frame 1.
  int alpha = 0;
  if (m.clipIndex == 3) {
    switch (m.frameIndex) {
      case 1: alpha = 64; m.owner.playSound("in-out"); break;
      case 2: alpha = 128; break;
      case 3:
      case 4: alpha = 255; break;
      case 5: alpha = 128; break;
      default: break;
    }
  }
  text.setFillColor(sf::Color(kSpeechBlue.r, kSpeechBlue.g, kSpeechBlue.b, static_cast<sf::Uint8>(alpha)));
}

Board* boardOf(Game& game) {
  // Null when there is no level scene or it is not a LevelScene. Attribute changes then still
  // update the monster but store nothing.
  auto* scene = dynamic_cast<LevelScene*>(game.levelScene.get());
  return scene ? &scene->board() : nullptr;
}
}  // namespace

// ---- shared behaviour ----

InstructionMonster::InstructionMonster(Game& game, const std::string& animation, int column, int row, int floor,
                                       sf::Vector2f offset, sf::FloatRect hitBoxRect, char symbolChar)
    : Monster(game, animation, anchorPlus(column, row, offset), {1.f, 1.f}, symbolChar) {
  placementOffset = offset;
  hitBox = hitBoxRect;
  cell = {column, row};
  floorIndex = floor;
  // Only the direction kind, '>', has endAction off.
  endAction = symbolChar != '>';
}

// The monster owns the item it carries.
InstructionMonster::~InstructionMonster() { delete carriedItem; }

// The second argument is ignored; any previous companion is destroyed.
void InstructionMonster::attachCompanion(std::unique_ptr<Monster> sign, int) { companion = std::move(sign); }

void InstructionMonster::setAlpha(int a) {
  Monster::setAlpha(a);
  if (companion) companion->setAlpha(a);
}
void InstructionMonster::hide() {
  Monster::hide();
  if (companion) companion->hide();
}
void InstructionMonster::show() {
  Monster::show();
  if (companion) companion->show();
}
void InstructionMonster::draw() {
  // Nothing is drawn while the monster is hidden, even a visible companion. The companion is drawn
  // last, on top.
  if (isHidden()) return;
  Monster::draw();
  if (companion && !companion->isHidden()) companion->draw();
}
void InstructionMonster::update(int64_t step) {
  Monster::update(step);
  if (companion) companion->update(step);
}
void InstructionMonster::shiftBy(sf::Vector2f offset) {
  move(offset);
  // basePosition moves with the sprite so that code anchored on it, such as flightAnchor(),
  // follows the shift.
  basePosition += offset;
  if (companion) {
    companion->move(offset);
    companion->basePosition += offset;
  }
}
char InstructionMonster::boardChar() const { return boardCharacter(static_cast<char>(symbol), attribute()); }

int SignedMonster::attribute() const {
  // 0 when there is no companion or it is not an AttributeSign.
  auto* sign = dynamic_cast<const AttributeSign*>(companion.get());
  return sign ? sign->value : 0;
}

// ---- signs ----

AttributeSign::AttributeSign(Game& game, const std::string& animation, sf::Vector2f position, AttributeSlot s,
                             int v, char rep)
    : Monster(game, animation, position, {1.f, 1.f}, ' '), slot(s), representative(rep) {
  endAction = true;
  holdLastFrame = true;
  // The sign plays the clip numbered by its value and keeps its last frame, so the value stays on
  // screen.
  showValue(v);
}

void AttributeSign::showValue(int v) {
  value = v;
  playActionNow(v);
}

char AttributeSign::changeAttribute(int code) {
  // Computes the next value for this slot from the current one and the code. The board remembers
  // it, and the returned character joins the representative symbol with the new value.
  int v = nextAttribute(slot, value, code);
  if (Board* board = boardOf(owner)) board->heldAttributes[slot] = v;
  showValue(v);
  return boardCharacter(representative, v);
}

// ---- kinds ----

MonsterIn::MonsterIn(Game& g, int c, int r, int f)
    : InstructionMonster(g, "in", c, r, f, {-40, -70}, {30, 0, 65, 165}, '&') {
  // The In text stays empty until setText(); both texts sit at fixed screen positions, not
  // positions relative to the cell.
  setupText(g, text, "", {380, 130});
}
void MonsterIn::setText(const std::string& s) { text.setString(s); }
void MonsterIn::draw() {
  if (isHidden()) return;
  InstructionMonster::draw();
  // The text is drawn only while the fade has made it visible.
  if (text.getFillColor().a > 0) owner.target().draw(text);
}
void MonsterIn::onFrame() { fadeText(*this, text); }

MonsterOut::MonsterOut(Game& g, int c, int r, int f)
    : InstructionMonster(g, "out", c, r, f, {-42, -65}, {30, 0, 65, 165}, '.') {
  setupText(g, text, "SEND", {1140, 120});
}
void MonsterOut::draw() {
  if (isHidden()) return;
  InstructionMonster::draw();
  if (text.getFillColor().a > 0) owner.target().draw(text);
}
void MonsterOut::onFrame() { fadeText(*this, text); }

MonsterJump::MonsterJump(Game& g, int c, int r, int f)
    : InstructionMonster(g, "jump", c, r, f, {-50, -40}, {25, 20, 100, 115}, '#') {}
MonsterDup::MonsterDup(Game& g, int c, int r, int f)
    : InstructionMonster(g, "dup", c, r, f, {-116, -20}, {45, 14, 165, 105}, ':') {}
MonsterPop::MonsterPop(Game& g, int c, int r, int f)
    : InstructionMonster(g, "pop", c, r, f, {-70, -35}, {30, 15, 145, 115}, '$') {}
MonsterSwap::MonsterSwap(Game& g, int c, int r, int f)
    : InstructionMonster(g, "swap", c, r, f, {-85, -70}, {50, 35, 95, 95}, '?') {}
MonsterComp::MonsterComp(Game& g, int c, int r, int f)
    : InstructionMonster(g, "comp", c, r, f, {-60, -70}, {30, 5, 80, 155}, '`') {}

MonsterIf::MonsterIf(Game& g, int c, int r, int f, int formValue)
    : InstructionMonster(g, "if", c, r, f, {-60, -20}, {8, 25, 125, 90}, '_'), form(formValue) {
  applyForm();
}
void MonsterIf::applyForm() {
  // Form 1 shows the monster mirrored; any other form shows it unmirrored.
  if (form == 1)
    flip();
  else
    unflip();
  setFrame();
}
char MonsterIf::changeAttribute(int code) {
  form = nextAttribute(ATTR_IF, form, code);
  if (Board* board = boardOf(owner)) board->heldAttributes[ATTR_IF] = form;
  applyForm();
  // Unlike the signs, the character comes from kIfVariants indexed by the form, not from
  // boardCharacter().
  return kIfVariants[form];
}

MonsterDirection::MonsterDirection(Game& g, int c, int r, int f, int d)
    : SignedMonster(g, "direction", c, r, f, {-80, -80}, {17, 0, 135, 170}, '>') {
  // Companions are placed relative to the cell by their own offset, independent of the monster's
  // offset.
  companion = std::make_unique<MonsterDirectionSign>(g, anchorPlus(c, r, {-30, -30}), d);
}
MonsterMath::MonsterMath(Game& g, int c, int r, int f, int s)
    : SignedMonster(g, "math", c, r, f, {-52, -100}, {30, 0, 70, 190}, '+') {
  companion = std::make_unique<MonsterMathSign>(g, anchorPlus(c, r, {-7, -100}), s);
}
MonsterNb::MonsterNb(Game& g, int c, int r, int f, int digit)
    : SignedMonster(g, "nb", c, r, f, {-65, -25}, {40, 0, 80, 120}, '0') {
  companion = std::make_unique<MonsterNbDigit>(g, anchorPlus(c, r, {2, 12}), digit);
}
MonsterMag::MonsterMag(Game& g, int c, int r, int f, int formValue)
    : SignedMonster(g, "mag", c, r, f, {-60, -105}, {0, 20, 130, 200}, 'p') {
  companion = std::make_unique<MonsterMagForm>(g, anchorPlus(c, r, {-57, -60}), formValue);
  rulerX = std::make_unique<Asset>(g, "magX", sf::Vector2i{551, 324}, kMagRulerXRest);
  rulerY = std::make_unique<Asset>(g, "magY", sf::Vector2i{901, 530}, kMagRulerYRest);
  // The rulers start hidden in layer 2; the destructor takes them out again.
  rulerX->hide();
  rulerY->hide();
  g.pushToLayer(2, rulerX.get());
  g.pushToLayer(2, rulerY.get());
}

MonsterMag::~MonsterMag() {
  owner.removeFromLayers(rulerX.get());
  owner.removeFromLayers(rulerY.get());
}

MonsterFloor::MonsterFloor(Game& g, int c, int r, int f, int formValue)
    : SignedMonster(g, "floor", c, r, f, {-85, -100}, {5, 0, 160, 190}, 'h'),
      background(g, "floorBackground", {0, 0}, anchorPlus(c, r, {-35, -72})) {
  // Sizes the background to the whole texture, but only when that texture is loaded.
  if (const sf::Texture* t = g.texture("floorBackground")) background.setTexture("floorBackground", sf::Vector2i(t->getSize()));
  companion = std::make_unique<MonsterFloorForm>(g, anchorPlus(c, r, {41, -100}), formValue);
}
void MonsterFloor::setAlpha(int a) {
  // The background follows the monster's alpha and visibility.
  background.setAlpha(a);
  SignedMonster::setAlpha(a);
}
void MonsterFloor::hide() {
  background.hide();
  SignedMonster::hide();
}
void MonsterFloor::show() {
  background.show();
  SignedMonster::show();
}
namespace {
// Draws only the part of the asset's sprite above a horizontal line of the
// view (the sprite alone: a monster's own draw would draw its companions).
void drawAbove(Asset& asset, float line) {
  sf::FloatRect bounds = asset.sprite.getGlobalBounds();
  // Draws nothing when the sprite starts at or below the line or has no height.
  if (bounds.top >= line || bounds.height <= 0.f) return;
  if (bounds.top + bounds.height <= line) {
    asset.Asset::draw();
    return;
  }
  sf::IntRect rect = asset.sprite.getTextureRect();
  sf::IntRect cut = rect;
  cut.height = static_cast<int>((line - bounds.top) / bounds.height * static_cast<float>(rect.height));
  asset.sprite.setTextureRect(cut);
  asset.Asset::draw();
  // Restores the full rect so the next draw is whole.
  asset.sprite.setTextureRect(rect);
}
}  // namespace

void MonsterFloor::draw() {
  if (isHidden()) return;
  // The draw order is background, rider, monster, companion. While a trip is under way each piece
  // is clipped at floorLine().
  if (trip != Trip::None) {
    // Travelling: it passes through the floor, so nothing below it shows.
    const float line = floorLine();
    if (!background.isHidden()) drawAbove(background, line);
    if (rider && !rider->isHidden()) drawAbove(*rider, line);
    drawAbove(*this, line);
    if (companion && !companion->isHidden()) drawAbove(*companion, line);
    return;
  }
  if (!background.isHidden()) background.draw();
  if (rider && !rider->isHidden()) rider->draw();
  Monster::draw();
  if (companion && !companion->isHidden()) companion->draw();
}
void MonsterFloor::shiftBy(sf::Vector2f offset) {
  SignedMonster::shiftBy(offset);
  background.move(offset);
  background.basePosition += offset;
}

std::unique_ptr<InstructionMonster> createBoardMonster(Game& g, char c, int column, int row, int floor) {
  // Variants of one kind share a representative symbol; the attribute goes only to kinds that take
  // one. Unknown characters give null.
  int a = attributeOfCharacter(c);
  switch (representativeSymbol(c)) {
    case '&': return std::make_unique<MonsterIn>(g, column, row, floor);
    case '.': return std::make_unique<MonsterOut>(g, column, row, floor);
    case 'h': return std::make_unique<MonsterFloor>(g, column, row, floor, a);
    case '>': return std::make_unique<MonsterDirection>(g, column, row, floor, a);
    case '#': return std::make_unique<MonsterJump>(g, column, row, floor);
    case ':': return std::make_unique<MonsterDup>(g, column, row, floor);
    case '_': return std::make_unique<MonsterIf>(g, column, row, floor, a);
    case '$': return std::make_unique<MonsterPop>(g, column, row, floor);
    case '+': return std::make_unique<MonsterMath>(g, column, row, floor, a);
    case '0': return std::make_unique<MonsterNb>(g, column, row, floor, a);
    case '?': return std::make_unique<MonsterSwap>(g, column, row, floor);
    case '`': return std::make_unique<MonsterComp>(g, column, row, floor);
    case 'p': return std::make_unique<MonsterMag>(g, column, row, floor, a);
    default: return nullptr;
  }
}
