/*
 * Animates a sprite from a sheet in which each clip is a row and its frames are column indices.
 * load reads the sheet and takes the first non-idle clip as the base for numbered actions, so
 * action n plays clip firstActionClip + n. playAction only records a request, and update moves
 * frames on a timer and switches to the requested clip. When an action ends, update either holds
 * its last frame or goes back to clip 0, then tells the owner's run control to move on; a clip
 * that simply runs out gives way to a random idle clip. The globals timeScale, instantMode and
 * actionFinished from program_state steer the timing.
 */
#include "frame/monster.hpp"

#include <cstdlib>

#include "frame/game.hpp"
#include "frame/program_state.hpp"

// The base is built with no texture and a zero size; load then sets the real texture and frame
// size.
Monster::Monster(Game& owner_, const std::string& name, sf::Vector2f pos, sf::Vector2f scl, int32_t sym)
    : Asset(owner_, "", {0, 0}, pos, scl) {
  load(name, pos, scl, sym);
}

Monster::~Monster() = default;

void Monster::load(const std::string& name, sf::Vector2f pos, sf::Vector2f scl, int32_t sym) {
  // A reload drops any companion, so changeAttribute falls back to this monster's own symbol.
  companion.reset();
  basePosition = pos;
  scale = scl;
  symbol = sym;
  // A value of -1 means the sheet has no action clip; playActionNow and update both check it.
  firstActionClip = -1;
  requestedAction = -1;
  endAction = holdLastFrame = stopped = false;

  AnimationSheet sheet = readAnimationSheet(name);
  sf::Vector2i size{sheet.frameWidth, sheet.frameHeight};
  // With no sheet, the frame size is the whole texture, or 0x0 when the texture is missing too.
  if (!sheet.found) {
    // Without a description the whole texture is one static frame.
    const sf::Texture* t = owner.texture(name);
    size = t ? sf::Vector2i(t->getSize()) : sf::Vector2i(0, 0);
  }
  frameDuration = sheet.frameDuration;
  animations = std::move(sheet.clips);
  // With clips idle, idle, walk, eat, firstActionClip becomes 2, so action 1 plays clip 3. If
  // every clip is idle it stays -1.
  for (size_t i = 0; i < animations.size(); ++i) {
    if (!animations[i].isIdle) {
      firstActionClip = static_cast<int32_t>(i);
      break;
    }
  }
  setTexture(name, size);
  frozen = false;
  elapsed = 0;
  carriedItem = nullptr;
  frameIndex = 0;
  clipIndex = 0;
  // A negative frameDuration marks a static picture, which update never animates. Clip 0 is row 0,
  // so y is 0; with frames[0] = 3 and a frame width of 64, x is 192.
  if (frameDuration >= 0 && !animations.empty() && !animations[0].frames.empty())
    frameOrigin = {animations[0].frames[0] * frameSize.x, 0};
  sprite.setTextureRect({frameOrigin, frameSize});
  sf::FloatRect bounds = sprite.getGlobalBounds();
  // The hit box starts at the sprite's corner and covers its scaled bounds; contains adds the
  // box's offset to the live bounds.
  hitBox = {0.f, 0.f, bounds.width, bounds.height};
}

char Monster::changeAttribute(int code) {
  // A companion answers in place of this monster; otherwise the code is the low byte of the
  // symbol.
  if (companion) return companion->changeAttribute(code);
  return static_cast<char>(symbol & 0xff);
}

void Monster::playAction(int n) {
  stopped = false;
  // This only records the request: the clip changes on the next due frame in update. Clearing
  // stopped lets a held last frame move again.
  requestedAction = n;
}

void Monster::playActionNow(int n) {
  playAction(n);
  frameIndex = 0;
  // An action without a clip keeps the current clip; the next due frame ends it.
  if (clipExists(firstActionClip + n) && firstActionClip >= 0) clipIndex = firstActionClip + n;
  setFrame();
}

void Monster::setFrame() {
  // onFrame runs on every call, even when the clip or frame index is out of range and nothing is
  // drawn.
  onFrame();
  if (!clipExists(clipIndex)) return;
  const AnimationClip& clip = animations[clipIndex];
  if (frameIndex < 0 || frameIndex >= static_cast<int>(clip.frames.size())) return;
  // The row comes from the clip index and the column from the frame's entry in the clip.
  frameOrigin = {clip.frames[frameIndex] * frameSize.x, clipIndex * frameSize.y};
  // When flipped, the rectangle starts at the right edge with a negative width, which mirrors the
  // frame horizontally.
  if (flipped)
    sprite.setTextureRect({frameOrigin.x + frameSize.x, frameOrigin.y, -frameSize.x, frameSize.y});
  else
    sprite.setTextureRect({frameOrigin, frameSize});
}

bool Monster::contains(sf::Vector2f point) const {
  sf::FloatRect b = sprite.getGlobalBounds();
  return sf::FloatRect(b.left + hitBox.left, b.top + hitBox.top, hitBox.width, hitBox.height).contains(point);
}

ItemCan* Monster::takeItem() {
  ItemCan* can = carriedItem;
  carriedItem = nullptr;
  return can;
}

// MonsterMouse uses 'M' and the text window's narrator uses ' ', so their actions never hold up a
// run.
bool Monster::notifiesRunControl() const {
  // The pop's bark, the pointer and the buttons are never waited for.
  if (symbol == '$' && requestedAction == 1) return false;
  return symbol != 'M' && symbol != ' ';
}

void Monster::endRequestedAction() {
  // notifiesRunControl reads requestedAction, so it must be computed before the request is
  // cleared.
  bool notify = notifiesRunControl();
  requestedAction = -1;
  if (notify) owner.advanceRunControl();
}

void Monster::chooseIdleClip() {
  requestedAction = -1;
  frameIndex = 0;
  // The 0–99 roll is passed to pickIdleClip to choose among the idle clips.
  clipIndex = pickIdleClip(animations, std::rand() % 100);
}

void Monster::update(int64_t step) {
  // The flag is shared by every monster: whichever updates first consumes it, so run control
  // advances only once.
  if (actionFinished) {
    actionFinished = false;
    owner.advanceRunControl();
    return;
  }
  if (stopped || frameDuration < 0) return;
  // While idle clips are frozen, a monster other than 'C' that sits on an idle clip with no
  // request does not animate.
  if (owner.idleClipsFrozen && requestedAction < 0 && symbol != 'C' && clipExists(clipIndex) &&
      animations[clipIndex].isIdle) {
    // Still on the idle clip, once an action's last frame has made way for it.
    if (frameOrigin.y != clipIndex * frameSize.y) setFrame();
    return;
  }
  elapsed += step;
  double duration = frameDuration;
  // Only action clips and 'C' monsters follow timeScale; idle clips keep their sheet speed.
  if (requestedAction >= 0 || symbol == 'C') duration *= timeScale;
  // With a frame duration of 0.1 s and a timeScale of 0.5, a frame is due after 50000 µs.
  int64_t durationUs = static_cast<int64_t>(duration * 1e6);
  // Instant mode makes a frame due on every call, whatever the elapsed time.
  if (!(elapsed > durationUs) && !instantMode) return;
  // The excess carries over, so timing does not drift: 120000 µs elapsed against a 100000 µs
  // duration leaves 20000.
  elapsed = instantMode ? 0 : elapsed - durationUs;
  frameIndex += 1;
  if (requestedAction >= 0) {
    int wanted = firstActionClip + requestedAction;
    if (firstActionClip < 0 || !clipExists(wanted)) {
      // An action without a clip ends at once, so a run never waits for it.
      frameIndex -= 1;
      if (endAction) {
        endRequestedAction();
        return;
      }
      requestedAction = -1;
    } else if (clipIndex != wanted) {
      frameIndex = 0;
      clipIndex = wanted;
    }
  }
  if (!clipExists(clipIndex)) return;
  // The index has run past the clip's last frame.
  if (frameIndex >= static_cast<int>(animations[clipIndex].frames.size())) {
    bool actionClip = !animations[clipIndex].isIdle;
    if (actionClip && endAction) {
      // With holdLastFrame the monster stays stopped on its last frame until playAction clears the
      // flag.
      stopped = holdLastFrame;
      if (!stopped) {
        frameIndex = 0;
        clipIndex = 0;
      } else {
        frameIndex -= 1;  // stays on the last frame shown
      }
      endRequestedAction();
      return;
    }
    // An idle clip, or an action clip without endAction, runs into a randomly chosen idle clip.
    chooseIdleClip();
  }
  setFrame();
}
