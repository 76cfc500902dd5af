/*
 * Runs the palette strip of monster kinds the player can place. Each icon keeps a count per floor,
 * where `COUNT_UNLIMITED` means never used up and `COUNT_UNAVAILABLE` means none left.
 * `SelectGridIcon` bundles the icon sprite, its count badge, its controller shortcut and its
 * fading title; it adds them to layer 0 when built and removes them when destroyed. `recount`
 * rebuilds limited counts from the level's supply minus what the program uses, and
 * `take`/`giveBack` adjust counts one at a time. `layoutIcons` must then run to reorder, page and
 * retexture the strip. `pick` and the hover methods read those counts to handle the pointer.
 */
#include "menus/select_grid.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "language/level_index.hpp"
#include "language/palette_rule.hpp"
#include "localization/translation_table.hpp"
#include "menus/button.hpp"
#include "menus/controller_icon.hpp"
#include "menus/input_bindings.hpp"

namespace {
const sf::Color kHoverColor(153, 153, 255, 255);
const sf::Color kDisabledColor(184, 184, 184, 255);
// The title colour starts at alpha 0, so titles stay invisible until `fadeInTitle` raises it.
const sf::Color kTitleColor(32, 255, 165, 0);
// At most 9 icons show at once. The page arrow switches between the first and last page.
constexpr int kVisibleIcons = 9;
// Icon slot `s` sits at x = 179 + 102*s. Slot 3 is at 485.
constexpr float kIconX = 179.f, kIconY = 910.f, kIconStep = 102.f;
const sf::Vector2f kArrowRight(1090.f, 903.f), kArrowLeft(119.f, 903.f);

std::string titleKey(int i) { return "selectGridHint-" + std::to_string(i); }
}  // namespace

// ---- one icon ----

SelectGridIcon::SelectGridIcon(Game& owner_, const std::string& name, const std::string& title, MonsterKind k,
                               int action, sf::Vector2f p)
    : Asset(owner_, name, {76, 76}, p), iconTexture(name), kind(k) {
  // Every floor starts unlimited. `SelectGrid` overwrites this for limited kinds.
  floorCounts.fill(COUNT_UNLIMITED);
  // The hit box is kept in step with the position here and in `place`.
  hitRect = {static_cast<int>(p.x), static_cast<int>(p.y), 76, 76};
  countBadge = std::make_unique<Asset>(owner, "slot", sf::Vector2i{kBadgeCellSize, kBadgeCellSize},
                                       p + sf::Vector2f(49.f, -10.f), sf::Vector2f(0.5f, 0.5f));
  shortcutIcon = std::make_unique<ControllerIcon>(owner, action, p + sf::Vector2f(13.f, 45.f));
  if (const sf::Font* f = owner.font(fontFor("Dosis-Bold"))) hintText.setFont(*f);
  hintText.setCharacterSize(40);
  hintText.setFillColor(kTitleColor);
  hintText.setPosition(155.f, 1020.f);
  hintText.setString(sf::String::fromUtf8(title.begin(), title.end()));
  // Layers hold these three pointers until the destructor removes the same three.
  owner.pushToLayer(0, this);
  owner.pushToLayer(0, shortcutIcon.get());
  owner.pushToLayer(0, countBadge.get());
}

SelectGridIcon::~SelectGridIcon() {
  owner.removeFromLayers(this);
  owner.removeFromLayers(shortcutIcon.get());
  owner.removeFromLayers(countBadge.get());
}

void SelectGridIcon::place(sf::Vector2f p) {
  setPosition(p);
  hitRect = {static_cast<int>(p.x), static_cast<int>(p.y), 76, 76};
  countBadge->setPosition(p + sf::Vector2f(49.f, -10.f));
  shortcutIcon->setPosition(p + sf::Vector2f(13.f, 45.f));
}

void SelectGridIcon::showBadgeFor(int floorIndex) {
  // Floors outside 0..kFloors-1 are ignored. Counts below one, zero included, leave the badge on
  // its previous frame.
  if (floorIndex < 0 || floorIndex >= kFloors) return;
  int n = floorCounts[static_cast<size_t>(floorIndex)];
  if (n < 1) return;
  // The sheet has one cell per number up to a floor's 28 cells.
  n = std::min(n, kBadgeCells);
  // The badge sheet is a vertical strip, so count n shows row n-1. A count of 3 reads the cell at
  // y = 2*kBadgeCellSize.
  countBadge->sprite.setTextureRect({0, (n - 1) * kBadgeCellSize, kBadgeCellSize, kBadgeCellSize});
}

void SelectGridIcon::fadeInTitle() {
  sf::Color c = hintText.getFillColor();
  // Each call adds 2 to the alpha, capped at 255. From 0, it takes 128 calls to become opaque.
  c.a = static_cast<sf::Uint8>(std::min(255, c.a + 2));
  hintText.setFillColor(c);
}

void SelectGridIcon::setTitleAlpha(int alpha) {
  sf::Color c = hintText.getFillColor();
  c.a = static_cast<sf::Uint8>(alpha);
  hintText.setFillColor(c);
}

// ---- the palette ----

SelectGrid::SelectGrid(Game& owner_, bool isDark, int32_t unlimited, std::vector<std::string> rows,
                       SelectGridLinks& links_)
    : owner(owner_), dark(isDark), unlimitedKinds(unlimited), levelRows(std::move(rows)), links(links_) {
  background = std::make_unique<Asset>(owner, "selectGrid", sf::Vector2i{961, 116}, sf::Vector2f{145.f, 890.f});
  owner.pushToLayer(0, background.get());
  for (int i = 0; i < kPaletteKinds; ++i) {
    MonsterKind kind = paletteKind(i);
    icons.push_back(std::make_unique<SelectGridIcon>(owner, std::string("select") + kindName(kind),
                                                     translate(titleKey(i)), kind, input_action::FirstKind + i,
                                                     sf::Vector2f(kIconX + kIconStep * static_cast<float>(i), kIconY)));
    // Kinds missing from the `unlimited` bitmask start with none on any floor. `recount` below
    // gives them their real counts.
    if (!(unlimitedKinds & kind)) icons.back()->floorCounts.fill(COUNT_UNAVAILABLE);
  }
  pageArrow = std::make_unique<Button>(owner, "selectGridArrow", kArrowRight, sf::Color::White);
  owner.pushToLayer(1, pageArrow.get());
  recount();
}

SelectGrid::~SelectGrid() {
  owner.removeFromLayers(background.get());
  owner.removeFromLayers(pageArrow.get());
}

// Only dark levels use every floor. Other levels count only floor 0.
int SelectGrid::floorsUsed() const { return dark ? kFloors : 1; }

int SelectGrid::iconOfKind(MonsterKind kind) const { return paletteSlotOfKind(kind); }

int32_t SelectGrid::currentCount(int i) const {
  // The current floor is clamped, so an out-of-range index reads the nearest end floor.
  int f = std::clamp(links.currentFloorIndex(), 0, kFloors - 1);
  return icon(i).floorCounts[static_cast<size_t>(f)];
}

void SelectGrid::recount() {
  // Counts of zero or more are reset to "none left" before the supply is counted again.
  for (auto& ic : icons)
    for (int32_t& n : ic->floorCounts)
      if (n >= 0) n = COUNT_UNAVAILABLE;
  // What the level's grid offers per floor, less what the program uses there.
  KindFloorCounts supply = countKindsPerFloor(levelRows);
  KindFloorCounts used = countKindsPerFloor(links.slotRows());
  for (int f = 0; f < floorsUsed(); ++f)
    for (int k = 0; k < kPaletteKinds; ++k) {
      if (unlimitedKinds & paletteKind(k)) continue;
      // Each spare cell is handed back through `giveBack`, so "none left" turns into 1 and then
      // counts up. Supply 3 and use 1 give a count of 2. If use exceeds supply, the kind stays at
      // none.
      for (int n = supply[f][k] - used[f][k]; n > 0; --n) giveBack(characterOfKind(paletteKind(k)), f);
    }
}

void SelectGrid::giveBack(char character, int floorIndex) {
  // A character of no palette kind gives -1 and is ignored.
  int i = iconOfKind(kindOfCharacter(character));
  if (i < 0) return;
  // A negative floor means the current floor. The result is range-checked, not clamped.
  int f = floorIndex < 0 ? links.currentFloorIndex() : floorIndex;
  if (f < 0 || f >= kFloors) return;
  int32_t& n = icon(i).floorCounts[static_cast<size_t>(f)];
  // "None left" stands for zero, so returning one unit makes it 1.
  n = n == COUNT_UNAVAILABLE ? 1 : n + 1;
  icon(i).showBadgeFor(f);
}

void SelectGrid::take(int i) {
  if (i < 0 || i >= kPaletteKinds) return;
  int f = std::clamp(links.currentFloorIndex(), 0, kFloors - 1);
  int32_t& n = icon(i).floorCounts[static_cast<size_t>(f)];
  // Counts below one are never decremented. `pick` also skips `take` for unlimited kinds.
  if (n < 1) return;
  n -= 1;
  // The badge refreshes before a zero becomes "none left". At zero `showBadgeFor` returns early,
  // and `layoutIcons` hides the badge next time.
  icon(i).showBadgeFor(f);
  if (n == 0) n = COUNT_UNAVAILABLE;
}

void SelectGrid::takeKind(MonsterKind kind) { take(iconOfKind(kind)); }

bool SelectGrid::canTake(MonsterKind kind) const {
  int i = iconOfKind(kind);
  if (i < 0) return false;
  int32_t n = currentCount(i);
  // A kind can be taken if it is unlimited or has a positive count on the current floor.
  return n == COUNT_UNLIMITED || n > 0;
}

bool SelectGrid::isUnlimited(MonsterKind kind) const {
  int i = iconOfKind(kind);
  // Only floor 0 is checked. Unlimited kinds are filled alike on all floors when built, and
  // `recount` skips them.
  return i >= 0 && icon(i).floorCounts[0] == COUNT_UNLIMITED;
}

bool SelectGrid::isUnlimitedChar(char character) const { return isUnlimited(kindOfCharacter(character)); }

bool SelectGrid::hasSpareInOut() const {
  for (MonsterKind kind : {KIND_IN, KIND_OUT}) {
    const SelectGridIcon& ic = icon(iconOfKind(kind));
    // True if either the in kind or the out kind has a positive count on any floor in use.
    for (int f = 0; f < floorsUsed(); ++f)
      if (ic.floorCounts[static_cast<size_t>(f)] > 0) return true;
  }
  return false;
}

bool SelectGrid::contains(sf::Vector2f point) const { return containsTruncated(areaRect, point); }

MonsterKind SelectGrid::pick(sf::Vector2f point) {
  // Held attributes are reset on every pick, even one that hits nothing.
  links.resetHeldAttributes();
  if (pageArrow->hitTest(point)) {
    // Switches between the first page and the last page. With 12 available kinds the offset
    // becomes 3, showing slots 3 to 11.
    pageOffset = pageOffset != 0 ? 0 : availableCount - kVisibleIcons;
    return KIND_EMPTY;
  }
  for (int i = 0; i < kPaletteKinds; ++i) {
    SelectGridIcon& ic = icon(i);
    // An icon paged out of the strip cannot be clicked.
    if (ic.isHidden() || !containsTruncated(ic.hitRect, point)) continue;
    int32_t n = currentCount(i);
    // Kinds with none left cannot be picked, even when visible. A limited kind loses one unit; an
    // unlimited kind is returned unchanged.
    if (n == COUNT_UNAVAILABLE) continue;
    if (n != COUNT_UNLIMITED) take(i);
    return ic.kind;
  }
  // `KIND_EMPTY` means the click hit neither the arrow nor a pickable icon.
  return KIND_EMPTY;
}

void SelectGrid::layoutIcons() {
  availableCount = 0;
  for (int i = 0; i < kPaletteKinds; ++i)
    if (currentCount(i) != COUNT_UNAVAILABLE) ++availableCount;
  // A nonzero offset is snapped to the current last page. An offset of 3 with 10 available becomes
  // 1; with 8 available it becomes 0.
  if (pageOffset >= 1) pageOffset = std::max(0, availableCount - kVisibleIcons);

  // The arrow appears only when more than 9 kinds are available.
  if (availableCount < kVisibleIcons + 1)
    pageArrow->hide();
  else
    pageArrow->show();
  if (pageOffset != 0) {
    // On the last page the arrow moves to the left end and is flipped.
    pageArrow->Button::setPosition(kArrowLeft);
    pageArrow->flip();
  } else {
    pageArrow->Button::setPosition(kArrowRight);
    pageArrow->unflip();
  }
  pageArrow->setFrame();

  // Available kinds first, so that none hides behind an unavailable one.
  int s = 0;
  for (bool available : {true, false})
    for (int i = 0; i < kPaletteKinds; ++i) {
      if ((currentCount(i) != COUNT_UNAVAILABLE) != available) continue;
      // Every icon is placed, even off the strip. With offset 3, the fourth available kind gets
      // `at` 0 and x 179. Icons outside 0..8 are hidden.
      int at = s - pageOffset;
      icon(i).place({kIconX + static_cast<float>(at) * kIconStep, kIconY});
      if (at >= 0 && at < kVisibleIcons)
        icon(i).show();
      else
        icon(i).hide();
      ++s;
    }

  // Shortcut icons show only when `controllerKind` is 0 and the save's option allows them.
  bool shortcuts = controllerKind == 0 && owner.saveData().options().showshortcuts();
  int f = std::clamp(links.currentFloorIndex(), 0, kFloors - 1);
  for (int i = 0; i < kPaletteKinds; ++i) {
    SelectGridIcon& ic = icon(i);
    int32_t n = currentCount(i);
    // Shortcut and badge are hidden first, then shown again only on visible icons.
    ic.shortcutIcon->refresh();
    ic.shortcutIcon->hide();
    ic.countBadge->hide();
    if (shortcuts && ic.isVisible()) ic.shortcutIcon->show();
    // The badge needs a positive count, so unlimited kinds never show one.
    if (n > 0 && ic.isVisible()) {
      // The badge follows the floor shown, not the floor last changed.
      ic.showBadgeFor(f);
      ic.countBadge->show();
    }
    // Kinds with none left take the empty texture and lose hover and shortcut. Textures change
    // only when they differ, in either direction.
    if (n == COUNT_UNAVAILABLE) {
      if (ic.textureName != "selectEmpty") ic.changeTexture("selectEmpty");
      unhoverIcon(ic);
      ic.shortcutIcon->hide();
    } else if (ic.textureName != ic.iconTexture) {
      ic.changeTexture(ic.iconTexture);
    }
  }
}

void SelectGrid::hoverIcon(SelectGridIcon& ic, int count) {
  // A kind with none left gets no hover colour, no sound and no title.
  if (count == COUNT_UNAVAILABLE) {
    ic.sprite.setColor(ic.enabled ? sf::Color::White : kDisabledColor);
    return;
  }
  // The hover sound plays once per hover; `unhoverIcon` clears the flag.
  if (!ic.hoverSoundPlayed) {
    owner.playSound("button");
    ic.hoverSoundPlayed = true;
  }
  ic.sprite.setColor(ic.enabled ? kHoverColor : kDisabledColor);
  if (controllerKind != 0 && owner.pointer) owner.pointer->showHintIcon(input_action::Confirm);
  ic.fadeInTitle();
}

void SelectGrid::unhoverIcon(SelectGridIcon& ic) {
  ic.hoverSoundPlayed = false;
  ic.sprite.setColor(ic.enabled ? sf::Color::White : kDisabledColor);
  // The title stays when the links report a monster under the pointer.
  if (!links.monsterUnderPointer()) ic.setTitleAlpha(0);
}

void SelectGrid::updateHover(sf::Vector2f point) {
  bool onArrow = pageArrow->hitTest(point);
  for (int i = 0; i < kPaletteKinds; ++i) {
    SelectGridIcon& ic = icon(i);
    // A pointer on the page arrow unhovers every icon, including any beneath it.
    if (ic.isHidden() || !containsTruncated(ic.hitRect, point) || onArrow)
      unhoverIcon(ic);
    else
      hoverIcon(ic, currentCount(i));
  }
}

// Fades in the title of the one kind matching `character` and hides the rest. Each call raises its
// alpha only by 2.
void SelectGrid::showHintForChar(char character) {
  for (int i = 0; i < kPaletteKinds; ++i) {
    if (character == characterOfKind(paletteKind(i)))
      icon(i).fadeInTitle();
    else
      icon(i).setTitleAlpha(0);
  }
}

void SelectGrid::drawHints() {
  // Only titles with nonzero alpha are drawn.
  for (auto& ic : icons)
    if (ic->hintText.getFillColor().a > 0) owner.target().draw(ic->hintText);
}

void SelectGrid::enableAll() {
  for (auto& ic : icons) ic->enabled = true;
}

void SelectGrid::disableAll() {
  for (auto& ic : icons) ic->enabled = false;
}

void SelectGrid::refreshTitles() {
  for (int i = 0; i < kPaletteKinds; ++i) {
    SelectGridIcon& ic = icon(i);
    // Reapplies the font and translated title to every icon, as the constructor does.
    if (const sf::Font* f = owner.font(fontFor("Dosis-Bold"))) ic.hintText.setFont(*f);
    std::string title = translate(titleKey(i));
    ic.hintText.setString(sf::String::fromUtf8(title.begin(), title.end()));
  }
}
