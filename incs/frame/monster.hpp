#pragma once
// An animated asset: frames described by a .anim file, weighted idle clips,
// action clips whose end hands control back to the run control, a hit box, an
// optional companion and a held can.

#include <memory>
#include <vector>

#include "frame/animation_clip.hpp"
#include "frame/asset.hpp"

class ItemCan;

class Monster : public Asset {
 public:
  Monster(Game& owner, const std::string& name, sf::Vector2f position, sf::Vector2f scale, int32_t symbol);
  ~Monster() override;

  virtual void onFrame() {}
  void update(int64_t stepMicroseconds) override;
  virtual char changeAttribute(int code);

  void load(const std::string& name, sf::Vector2f position, sf::Vector2f scale, int32_t symbol);
  void playAction(int n);
  void playActionNow(int n);
  void clearAction() { requestedAction = -1; }
  void setFrame();
  bool contains(sf::Vector2f point) const;
  void giveItem(ItemCan* can) { carriedItem = can; }
  ItemCan* takeItem();

  sf::Vector2f placementOffset{0.f, 0.f};
  sf::FloatRect hitBox;
  std::vector<AnimationClip> animations;
  int32_t frameIndex = 0;
  int32_t clipIndex = 0;
  float frameDuration = -1.f;
  int64_t elapsed = 0;  // microseconds
  int32_t firstActionClip = -1;
  int32_t requestedAction = -1;
  bool endAction = false;
  bool holdLastFrame = false;
  bool stopped = false;
  int32_t symbol = ' ';
  ItemCan* carriedItem = nullptr;  // owned by the can logic of a level
  std::unique_ptr<Monster> companion;
  sf::Vector2i cell{0, 0};
  int32_t floorIndex = 0;

 private:
  bool clipExists(int index) const { return index >= 0 && index < static_cast<int>(animations.size()); }
  bool notifiesRunControl() const;
  void chooseIdleClip();
  void endRequestedAction();
};
