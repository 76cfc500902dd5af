#pragma once
// The palette at the bottom of a level: the 13 monster kinds with their
// counts per floor, from which the player takes new monsters. A kind is
// unlimited, limited (as many per floor as the level's own grid holds there,
// minus those in the program) or unavailable.

#include <SFML/Graphics/Text.hpp>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/asset.hpp"
#include "language/grid.hpp"

class Button;
class ControllerIcon;

constexpr int32_t COUNT_UNAVAILABLE = -42;
constexpr int32_t COUNT_UNLIMITED = -1;
// The "slot" sheet stacks its number cells 74 pixels apart.
constexpr int kBadgeCellSize = 74;
constexpr int kBadgeCells = 28;

// What the palette asks of the level it lives in.
class SelectGridLinks {
 public:
  virtual ~SelectGridLinks() = default;
  // 3 - the board's height in a dark-world level, 0 in a light-world level.
  virtual int currentFloorIndex() const = 0;
  // The program of the current save slot, four rows of seven characters a
  // floor, floor index 0 first.
  virtual std::vector<std::string> slotRows() const = 0;
  // A click in the palette forgets the attributes of the last carried monster.
  virtual void resetHeldAttributes() = 0;
  // A board monster under the pointer keeps its kind's title shown.
  virtual bool monsterUnderPointer() const = 0;
};

class SelectGridIcon : public Asset {
 public:
  SelectGridIcon(Game& owner, const std::string& textureName, const std::string& title, MonsterKind kind, int action,
                 sf::Vector2f position);
  ~SelectGridIcon() override;

  void place(sf::Vector2f p);
  // The badge shows the count of a floor when it is 1 or more.
  void showBadgeFor(int floorIndex);
  void fadeInTitle();
  void setTitleAlpha(int alpha);

  std::string iconTexture;
  sf::IntRect hitRect;
  MonsterKind kind;
  std::array<int32_t, kFloors> floorCounts;
  bool hoverSoundPlayed = false;
  bool enabled = true;
  std::unique_ptr<Asset> countBadge;
  std::unique_ptr<ControllerIcon> shortcutIcon;
  sf::Text hintText;
};

class SelectGrid {
 public:
  SelectGrid(Game& owner, bool dark, int32_t unlimitedKinds, std::vector<std::string> levelRows,
             SelectGridLinks& links);
  ~SelectGrid();

  void recount();
  MonsterKind pick(sf::Vector2f point);
  bool canTake(MonsterKind kind) const;
  void takeKind(MonsterKind kind);
  void take(int icon);
  // floorIndex -1: the floor shown.
  void giveBack(char character, int floorIndex = -1);
  bool isUnlimited(MonsterKind kind) const;
  bool isUnlimitedChar(char character) const;
  bool hasSpareInOut() const;
  bool contains(sf::Vector2f point) const;
  void updateHover(sf::Vector2f point);
  void showHintForChar(char character);
  void layoutIcons();
  void drawHints();
  void enableAll();
  void disableAll();
  void refreshTitles();

  int32_t currentCount(int icon) const;
  SelectGridIcon& icon(int i) { return *icons[static_cast<size_t>(i)]; }
  const SelectGridIcon& icon(int i) const { return *icons[static_cast<size_t>(i)]; }
  int floorsUsed() const;

  Game& owner;
  std::unique_ptr<Asset> background;
  std::vector<std::unique_ptr<SelectGridIcon>> icons;
  std::unique_ptr<Button> pageArrow;
  sf::IntRect areaRect{121, 890, 1009, 116};
  int32_t pageOffset = 0;
  int32_t availableCount = 0;
  bool dark;

 private:
  int iconOfKind(MonsterKind kind) const;
  void hoverIcon(SelectGridIcon& icon, int count);
  void unhoverIcon(SelectGridIcon& icon);
  int32_t unlimitedKinds;
  std::vector<std::string> levelRows;
  SelectGridLinks& links;
};
