/*
 * Shows the final monster, which checks each can it receives against a list of expected values,
 * and the speech bubble it uses to talk. receive() does no work at once: it queues closures on the
 * scene's action queue. Those closures delete the can, then either play the happy pose and step
 * the score panel (or start the robustness check after the last value), or show an error bubble
 * and halt the scene. reset() must run before play, because it clears the error, rewinds
 * nextExpected and places all three assets in layer 13. remark() shows a bubble that update()
 * clears after four seconds.
 */
#include "play/monster_final.hpp"

#include <algorithm>
#include <cmath>

#include "frame/game.hpp"
#include "frame/program_state.hpp"
#include "localization/translation_table.hpp"
#include "menus/controller_icon.hpp"
#include "play/level_scene.hpp"

namespace {
constexpr int kContinueIconKind = 4;
}

// The window starts at its full 1100x500 area, whose bottom right corner is (1600, 750); setText()
// shrinks it toward that corner.
SpeechBubble::SpeechBubble(Game& game)
    : Asset(game, "", {0, 0}, {500.f, 250.f}), window(game, {1100, 500}, {500.f, 250.f}) {
  if (const sf::Font* f = game.font("Dosis-Bold")) text.setFont(*f);
  text.setCharacterSize(40);
  text.setFillColor(sf::Color::White);
}

void SpeechBubble::setText(const std::string& s) {
  // The language may have changed since the bubble was made.
  if (const sf::Font* f = owner.font(fontFor("Dosis-Bold"))) text.setFont(*f);
  text.setString(sf::String::fromUtf8(s.begin(), s.end()));
  sf::FloatRect b = text.getLocalBounds();
  // The width rounds the text's right edge down to a multiple of 50 and adds 100. For example, an
  // edge at 437 gives 400 + 100 = 500. The height is 150 plus 50 per newline, so two lines give
  // 200.
  int w = static_cast<int>((b.left + b.width) / 50) * 50 + 100;
  int h = static_cast<int>(std::count(s.begin(), s.end(), '\n')) * 50 + 150;
  w = std::min(w, 1920);
  size = {w, h};
  window.setSize(w, h);
  // The bottom right corner stays at (1600, 750).
  sf::Vector2f at(static_cast<float>(500 + 1100 - w), static_cast<float>(250 + 500 - h));
  window.Asset::setPosition(at);
  window.setPosition(at);
  Asset::setPosition(at);
  // Centres the text's bounds in the width, subtracting b.left because local bounds need not start
  // at zero, and leaves 25 px of top padding.
  text.setPosition(at.x + std::round((w - b.width) / 2.f - b.left), at.y + 25.f);
}

void SpeechBubble::draw() {
  // The window is drawn first so that the text lies on top of it.
  window.draw();
  owner.target().draw(text);
}

MonsterFinal::MonsterFinal(LevelScene& s, const std::vector<int32_t>& exp)
    : Monster(s.game, "final", {1550.f, 550.f}, {1.f, 1.f}, 'F'), scene(s), expected(exp) {
  endAction = true;
  holdLastFrame = true;
  speech = std::make_unique<SpeechBubble>(s.game);
  continueIcon = std::make_unique<ControllerIcon>(s.game, kContinueIconKind, sf::Vector2f{0.f, 0.f});
}

MonsterFinal::~MonsterFinal() {
  // Takes its pointers out of the game's layers before the owned assets are destroyed.
  owner.removeFromLayers(this);
  owner.removeFromLayers(speech.get());
  owner.removeFromLayers(continueIcon.get());
}

void MonsterFinal::reset() {
  errorText.clear();
  hide();
  speech->hide();
  continueIcon->hide();
  // Removing before pushing keeps each asset in layer 13 only once, even when reset runs
  // repeatedly.
  owner.removeFromLayers(speech.get());
  owner.removeFromLayers(continueIcon.get());
  owner.removeFromLayers(this);
  owner.pushToLayer(13, speech.get());
  owner.pushToLayer(13, continueIcon.get());
  owner.pushToLayer(13, this);
  nextExpected = 0;
}

bool MonsterFinal::expectsZeroNext() const {
  // False once every expected value has been consumed.
  return nextExpected < static_cast<int32_t>(expected.size()) && expected[static_cast<size_t>(nextExpected)] == 0;
}

void MonsterFinal::receive(const ItemCan* can) {
  auto& queue = scene.actionQueue();
  queue.push_back([this] {
    scene.deleteCan(takeItem());
    actionFinished = true;
  });
  // Past the end of the list nothing matches.
  bool known = nextExpected < static_cast<int32_t>(expected.size());
  int32_t want = known ? expected[static_cast<size_t>(nextExpected)] : 0;
  // An empty stack sends no can; it passes where a 0 is expected.
  bool match = known && (can ? can->value == want : want == 0);
  if (!match) {
    queue.push_back([this] {
      // Only the first error since reset turns the monster unhappy. actionFinished is set either
      // way so that the queue moves on.
      if (setErrorText(translate("errorWrong"))) becomeUnhappy();
      actionFinished = true;
    });
    return;
  }
  queue.push_back([this] {
    owner.playSound("final-happy");
    playActionNow(0);
    show();
  });
  // The counter advances now, when the steps are queued, not when they run.
  nextExpected += 1;
  if (nextExpected < static_cast<int32_t>(expected.size())) {
    queue.push_back([this] {
      hide();
      actionFinished = true;
    });
    queue.push_back([this] { scene.scorePanelStep(true); });
    queue.push_back([this] { scene.scorePanelStep(false); });
  } else {
    queue.push_back([this] { scene.checkRobustness(); });
  }
}

bool MonsterFinal::setErrorText(const std::string& text) {
  // The first error text wins; later ones are dropped until reset.
  if (!errorText.empty()) return false;
  errorText = text;
  return true;
}

void MonsterFinal::becomeUnhappy() {
  owner.playSound("final-unhappy");
  playActionNow(1);
  show();
  speech->setText(errorText);
  speech->show();
  sf::Vector2f at = speech->position;
  // Places the icon 25 px left of the bubble's centre and 75 px above its bottom. A bubble at
  // (1100, 550) sized 500x200 gives (1325, 675).
  continueIcon->setPosition({at.x + speech->size.x / 2.f - 25.f, at.y + speech->size.y - 75.f});
  continueIcon->show();
  scene.halt();
}

namespace {
// Four seconds, counted in the microseconds that update() receives.
constexpr int64_t kRemarkMicroseconds = 4000000;
}

// Unlike becomeUnhappy(), this does not halt the scene and hides the continue icon; the bubble
// times out instead.
void MonsterFinal::remark(const std::string& text, bool pleased) {
  owner.playSound(pleased ? "final-happy" : "final-unhappy");
  playActionNow(pleased ? 0 : 1);
  show();
  speech->setText(text);
  speech->show();
  continueIcon->hide();
  remarkLeft = kRemarkMicroseconds;
}

void MonsterFinal::clearRemark() {
  // No remark is pending, so an error bubble that is showing stays up.
  if (remarkLeft <= 0) return;
  remarkLeft = 0;
  hide();
  speech->hide();
}

void MonsterFinal::update(int64_t step) {
  Monster::update(step);
  if (remarkLeft <= 0) return;
  remarkLeft -= step;
  if (remarkLeft <= 0) {
    // clearRemark() returns early on values of zero or less, so a positive value is restored
    // first. For example, 10000 left minus a step of 16667 gives -6667, which becomes 1 and is
    // then cleared.
    remarkLeft = 1;
    clearRemark();
  }
}

// Joins the values with ", " and breaks the line before the fifth. For example, {1,2,3,4,5} gives
// "1, 2, 3, 4, \n5.\n" followed by tail. Empty inputs give head + ".\n" + tail.
std::string cheatErrorText(const std::string& head, const std::vector<int32_t>& inputs, const std::string& tail) {
  std::string s = head;
  for (size_t i = 0; i < inputs.size(); ++i) {
    if (i > 0) s += ", ";
    if (i == 4) s += "\n";
    s += std::to_string(inputs[i]);
  }
  return s + ".\n" + tail;
}
