/*
 * Animates the stack of cans: pile owns the lower cans in order from the bottom, and carriedItem,
 * when set, is the top. Portals queue its steps in pairs: prepareTop or makeRoom or bringNext
 * starts a clip, and waitTop or waitShift finishes the step at once or sets notifyWhenDone.
 * onFrame() turns chosen clip frames into the pushShift, popShift and makingZero flags. update()
 * moves the pile or the rolling 0 can until each flag clears, and sets actionFinished if a wait
 * asked for it.
 */
#include "play/monster_stack.hpp"

#include "frame/game.hpp"
#include "frame/program_state.hpp"
#include "play/achievements.hpp"

namespace {
const sf::Vector2f kTopRest{930.f, 178.f};
// Depth 0 is the top rest; each deeper can sits 50 px right and 30 px lower.
sf::Vector2f pileRest(int depth) { return {930.f + 50.f * depth, 178.f + 30.f * depth}; }
}  // namespace

MonsterStack::MonsterStack(Game& game) : Monster(game, "stack", {1200.f, 110.f}, {1.f, 1.f}, 'S') { endAction = true; }

MonsterStack::~MonsterStack() {
  delete carriedItem;
  owner.removeFromLayers(this);
}

ItemCan* MonsterStack::top() const {
  // The carried can is the top; otherwise the last can of the pile.
  if (carriedItem) return carriedItem;
  return pile.empty() ? nullptr : pile.back().get();
}

void MonsterStack::giveCan(ItemCan* can) {
  delete carriedItem;
  carriedItem = can;
  if (can) can->setPosition(kTopRest);
  // The achievement is granted once, when the pile holds 20 cans or more.
  if (pile.size() >= 20 && !specialStackGranted) {
    unlockAchievement(owner, "specialStack");
    specialStackGranted = true;
  }
}

std::vector<int32_t> MonsterStack::values() const {
  std::vector<int32_t> v;
  // Listed bottom first, with the top last.
  for (const auto& c : pile) v.push_back(c->value);
  if (carriedItem) v.push_back(carriedItem->value);
  return v;
}

void MonsterStack::reset() {
  owner.removeFromLayers(this);
  owner.pushToLayer(5, this);
  pile.clear();
  delete carriedItem;
  carriedItem = nullptr;
  popShift = pushShift = makingZero = notifyWhenDone = false;
  clipIndex = 0;
  frameIndex = 0;
  requestedAction = -1;
  stopped = false;
  setFrame();
}

void MonsterStack::prepareTop() {
  notifyWhenDone = false;
  if (count() > 0)
    actionFinished = true;
  else
    playAction(2);  // rolls in a 0 can
}

void MonsterStack::waitTop() {
  if (makingZero)
    notifyWhenDone = true;
  else
    actionFinished = true;
}

void MonsterStack::makeRoom() {
  notifyWhenDone = false;
  if (count() > 0) {
    if (carriedItem) {
      // The top joins the pile before the push animation, so the whole pile slides away from the
      // top rest.
      pile.emplace_back(carriedItem);
      carriedItem = nullptr;
    }
    playAction(0);
  } else {
    actionFinished = true;
  }
}

void MonsterStack::bringNext() {
  notifyWhenDone = false;
  if (count() > 0)
    playAction(1);
  else
    actionFinished = true;
}

void MonsterStack::waitShift() {
  // Nothing moving means the step ends now; otherwise update() ends it when the shift stops.
  if (popShift || pushShift)
    notifyWhenDone = true;
  else
    actionFinished = true;
}

void MonsterStack::onFrame() {
  if (clipIndex == 3 && frameIndex == 6) {
    owner.playSound("stack");
    pushShift = true;
  } else if (clipIndex == 4 && frameIndex == 6) {
    owner.playSound("stack");
    popShift = true;
  } else if (clipIndex == 5 && frameIndex == 4) {
    owner.playSound("stack");
  } else if (clipIndex == 5 && frameIndex == 6) {
    makingZero = true;
    // The 0 can enters at (1930, 778) below the others and rolls up to the top rest in update().
    auto* zero = new ItemCan(owner, 0);
    zero->setPosition({1930.f, 778.f});
    zero->lower();
    zero->show();
    delete carriedItem;
    carriedItem = zero;
  }
}

void MonsterStack::update(int64_t step) {
  Monster::update(step);
  double seconds = step / 1e6;
  if ((popShift || pushShift) && !pile.empty()) {
    // 100 px per second over timeScale, along a 50:30 slope: right and down for a push, left and
    // up for a pop.
    float v = static_cast<float>(100.0 / timeScale * seconds) * (popShift ? -1.f : 1.f);
    for (auto& can : pile) can->move({v, v * 30.f / 50.f});
    float lastX = pile.back()->getSprite().getPosition().x;
    if ((pushShift && lastX > 980.f) || (popShift && lastX < 930.f) || instantMode) {
      int n = static_cast<int>(pile.size());
      for (int j = 0; j < n; ++j) {
        ItemCan& can = *pile[static_cast<size_t>(n - 1 - j)];
        // Snaps every can into place. After a pop, the newest can sits at the top rest and then
        // becomes carriedItem.
        can.setPosition(pushShift ? sf::Vector2f{980.f + 50.f * j, 208.f + 30.f * j} : pileRest(j));
      }
      if (popShift) {
        delete carriedItem;
        carriedItem = pile.back().release();
        pile.pop_back();
      }
      popShift = pushShift = false;
      if (notifyWhenDone) actionFinished = true;
    }
  } else if (popShift || pushShift) {
    // With an empty pile there is nothing to move, so the flags clear and a waiting step still
    // ends.
    popShift = pushShift = false;
    if (notifyWhenDone) actionFinished = true;
  }
  if (makingZero && carriedItem) {
    // Rolls left and up at 700 px per second over timeScale until it passes the top rest.
    float w = static_cast<float>(-700.0 / timeScale * seconds);
    carriedItem->move({w, w * 30.f / 50.f});
    if (carriedItem->getSprite().getPosition().x < kTopRest.x || instantMode) {
      carriedItem->setPosition(kTopRest);
      carriedItem->raise();
      makingZero = false;
      if (notifyWhenDone) actionFinished = true;
    }
  }
}
