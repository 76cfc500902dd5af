/*
 * Builds the buttons of a level's control bar: reset, save slot, help, options menu, launch, step
 * and speed. Each constructor places its button, plays clip 0, holds the clip's last frame and
 * pushes the button to layer 1; each destructor takes it back out of the layers. Clicks act
 * through LevelControlLinks, the OptionsWindow or the Game. Reset works by holding: startHold
 * begins it, trackHold cancels it once the pointer leaves, and update grows and reddens the button
 * until it fires. Step starts a run through the launch button before it steps, so the launch clip
 * keeps up.
 */
#include "menus/level_buttons.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frame/game.hpp"
#include "frame/program_state.hpp"
#include "frame/text_window.hpp"
#include "menus/options_window.hpp"

namespace {
// Time scale for each speed level; factor() turns these into 1, 4 and 20.
constexpr float kSpeedScales[] = {1.f, 0.25f, 0.05f};

// Every level button holds its state clip and lives in layer 1.
void setUpLevelButton(Button& b, Game& owner) {
  b.endAction = true;
  b.holdLastFrame = true;
  b.playActionNow(0);
  owner.pushToLayer(1, &b);
}

// The reset and trash buttons turn around the centre of their frame.
void centreOn(Button& b, sf::Vector2f centre) {
  // With the origin at the frame's centre, scaling and shaking in update stay around the same
  // point, and the hit rectangle is kept at frame size around that centre.
  sf::Vector2f half(static_cast<float>(b.frameSize.x) / 2.f, static_cast<float>(b.frameSize.y) / 2.f);
  b.sprite.setOrigin(half);
  b.basePosition = centre;
  b.Monster::setPosition(centre);
  b.hitRect = {static_cast<int>(centre.x - half.x), static_cast<int>(centre.y - half.y), b.frameSize.x,
               b.frameSize.y};
}
}  // namespace

// ---- reset ----

ButtonReset::ButtonReset(Game& owner_, LevelControlLinks& l) : Button(owner_, "reset", {0.f, 0.f}, sf::Color::White), links(l) {
  // The button is centred before setUpLevelButton plays its clip and pushes it to layer 1.
  centreOn(*this, {387.f, 840.f});
  setUpLevelButton(*this, owner);
}

ButtonReset::~ButtonReset() {
  owner.removeFromLayers(this);
  // The sound plays only while a hold is in progress, so it is stopped only then.
  if (holding) owner.stopSound("reset");
}

void ButtonReset::startHold() {
  holding = true;
  owner.playSound("reset");
}

// Puts scale, colour and position back to rest, so that a cancelled or completed hold leaves no
// trace.
void ButtonReset::cancelHold() {
  sprite.setScale(1.f, 1.f);
  holdColor = sf::Color::White;
  sprite.setColor(holdColor);
  sprite.setPosition(basePosition);
  holding = false;
  owner.stopSound("reset");
}

// Moving off the button ends the hold; staying on it reapplies the darkening colour.
void ButtonReset::trackHold(sf::Vector2f point) {
  if (!holding) return;
  if (hitTest(point))
    sprite.setColor(holdColor);
  else
    cancelHold();
}

// step is in microseconds, so the scale grows by 0.2 per second: from 1.0 it reaches 1.6 after 3
// seconds. Green and blue fall by 2 on each call whatever the step length, so the button turns red
// (0 after 128 calls).
void ButtonReset::update(int64_t step) {
  if (!holding) return;
  float s = sprite.getScale().x + 0.2f * static_cast<float>(step) / 1e6f;
  sprite.setScale(s, s);
  holdColor.g = static_cast<sf::Uint8>(std::max(0, holdColor.g - 2));
  holdColor.b = static_cast<sf::Uint8>(std::max(0, holdColor.b - 2));
  sprite.setColor(holdColor);
  // The button shakes: the first draw moves it up or down, the second sideways.
  int dy = std::rand() % 6 - 3;
  // rand() % 6 - 3 gives an offset from -3 to 2 pixels on each axis.
  int dx = std::rand() % 6 - 3;
  sprite.setPosition(basePosition + sf::Vector2f(static_cast<float>(dx), static_cast<float>(dy)));
  // The look is restored and the sound stopped before resetToLevel runs.
  if (s >= 1.6f) {
    cancelHold();
    links.resetToLevel();
  }
}

// ---- slot ----

ButtonSlot::ButtonSlot(Game& owner_, std::function<SaveFile::Level&()> e, LevelControlLinks& l)
    : Button(owner_, "slot", {154.f, 802.f}, sf::Color::White), entry(std::move(e)), links(l) {
  setUpLevelButton(*this, owner);
}

ButtonSlot::~ButtonSlot() { owner.removeFromLayers(this); }

void ButtonSlot::nextSlot() {
  // Cycles through slots 0, 1, 2 and back to 0, and only this path tells the links which slot is
  // chosen.
  setSlot((slot + 1) % 3);
  links.selectSlot(static_cast<uint32_t>(slot));
}

void ButtonSlot::setSlot(int n) {
  slot = n;
  playActionNow(n);
  // entry() is called each time, so the slot is written to whichever save entry the callback
  // returns now.
  entry().set_lastslot(n);
}

// ---- help ----

ButtonHelp::ButtonHelp(Game& owner_, std::vector<std::string> pages, LevelControlLinks& l)
    : Button(owner_, "help", {1530.f, 904.f}, sf::Color::White), links(l) {
  setUpLevelButton(*this, owner);
  // The help window is owned by the button and lives as long as it does.
  helpWindow = std::make_unique<TextWindow>(owner, std::move(pages));
}

ButtonHelp::~ButtonHelp() { owner.removeFromLayers(this); }

void ButtonHelp::toggleHelp() {
  if (helpWindow->isOpen())
    helpWindow->close();
  else
    helpWindow->open();
  // Checked after the toggle, so carried items are put back only when the window has just opened.
  if (helpWindow->isOpen()) links.putBackCarried();
}

// ---- options menu ----

ButtonMenu::ButtonMenu(Game& owner_, OptionsWindow& window)
    : Button(owner_, "menu", {1660.f, 904.f}, sf::Color::White), optionsWindow(window) {
  setUpLevelButton(*this, owner);
}

ButtonMenu::~ButtonMenu() { owner.removeFromLayers(this); }

void ButtonMenu::toggleOptions() {
  if (optionsWindow.isOpen())
    optionsWindow.close();
  else
    optionsWindow.open();
}

void ButtonMenu::clickWhileOpen(sf::Vector2f point) {
  if (optionsWindow.contains(point))
    optionsWindow.handleClick(point);  // may leave the level: nothing may follow
  else
    optionsWindow.close();
}

// Back steps out of the options window while it is open; with it closed, Back leaves the level.
void ButtonMenu::back() {
  if (optionsWindow.isOpen())
    optionsWindow.back();
  else
    owner.leaveLevel();
}

// ---- launch, step, speed ----

ButtonLaunch::ButtonLaunch(Game& owner_, LevelControlLinks& l)
    : Button(owner_, "launch", {1136.f, 904.f}, sf::Color::White), links(l) {
  setUpLevelButton(*this, owner);
}

ButtonLaunch::~ButtonLaunch() { owner.removeFromLayers(this); }

void ButtonLaunch::toggleRun() {
  // The clip is refreshed after launch so it shows the new state: 1 while running, 0 otherwise.
  links.launch();
  showRunState();
}

void ButtonLaunch::showRunState() { playActionNow(links.isRunning() ? 1 : 0); }

ButtonStep::ButtonStep(Game& owner_, ButtonLaunch& launch, LevelControlLinks& l)
    : Button(owner_, "step", {1270.f, 904.f}, sf::Color::White), launchButton(launch), links(l) {
  setUpLevelButton(*this, owner);
}

ButtonStep::~ButtonStep() { owner.removeFromLayers(this); }

void ButtonStep::stepOnce() {
  // Starting the run through the launch button, and not through the links alone, keeps the launch
  // clip in step with the run.
  if (!links.isRunning()) launchButton.toggleRun();
  links.performStep();
}

ButtonSpeed::ButtonSpeed(Game& owner_) : Button(owner_, "speed", {1400.f, 904.f}, sf::Color::White) {
  setUpLevelButton(*this, owner);
  // Starts at full speed, matching speed level 0.
  timeScale = 1.f;
}

ButtonSpeed::~ButtonSpeed() { owner.removeFromLayers(this); }

void ButtonSpeed::nextSpeed() { setSpeedLevel((speedLevel + 1) % 3); }

void ButtonSpeed::setSpeedLevel(int n) {
  speedLevel = n;
  // Another value shows its clip and leaves the speed as it is.
  if (n >= 0 && n <= 2) timeScale = kSpeedScales[n];
  // Sound volumes are applied again after every speed change.
  owner.applySoundVolumes();
  playActionNow(n);
}

// Inverse of the time scale, rounded: 0.25 gives 4 and 0.05 gives 20.
int ButtonSpeed::factor() const { return static_cast<int>(std::lround(1.0 / timeScale)); }
