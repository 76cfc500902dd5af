/*
 * Draws a scrubbable bar over the running program's moments and turns clicks on it into rewinds.
 * refresh() copies the shown moment, the last reachable moment and the can moments from the
 * scene's RunRewind, and hides the bar whenever the scene is not stepping or rewind cannot move.
 * press() and drag() turn a horizontal position into a moment, call moveTo() and refresh again.
 * draw() rebuilds one vertex array of triangles each frame and draws it without blending, then
 * draws the moment label.
 */
#include "play/run_timeline.hpp"

#include <algorithm>
#include <cmath>

#include "frame/game.hpp"
#include "frame/resource_catalogue.hpp"
#include "play/level_scene.hpp"
#include "play/run_rewind.hpp"

namespace {
const sf::Color kOutline(0x2B, 0x24, 0x40);
const sf::Color kPanel(0xFF, 0xF6, 0xE5);
const sf::Color kEdge(0xE8, 0xC9, 0x8F);
const sf::Color kAccent(0xF2, 0x9E, 0x4C);
const sf::Color kRun(0x20, 0xFF, 0xA5);
constexpr float kMargin = 14.f, kLabelWidth = 190.f;

void rect(sf::VertexArray& v, sf::FloatRect r, sf::Color colour) {
  sf::Vector2f a(r.left, r.top), b(r.left + r.width, r.top), c(r.left + r.width, r.top + r.height),
      d(r.left, r.top + r.height);
  // Six vertices, two triangles sharing the a–c diagonal.
  for (sf::Vector2f p : {a, b, c, a, c, d}) v.append(sf::Vertex(p, colour));
}

void disc(sf::VertexArray& v, sf::Vector2f centre, float radius, sf::Color colour) {
  // A fan of 20 triangles: each one adds the centre and two rim points, 60 vertices for each disc.
  constexpr int kSides = 20;
  for (int i = 0; i < kSides; ++i) {
    float a0 = static_cast<float>(2 * M_PI * i / kSides), a1 = static_cast<float>(2 * M_PI * (i + 1) / kSides);
    v.append(sf::Vertex(centre, colour));
    v.append(sf::Vertex(centre + sf::Vector2f(std::cos(a0), std::sin(a0)) * radius, colour));
    v.append(sf::Vertex(centre + sf::Vector2f(std::cos(a1), std::sin(a1)) * radius, colour));
  }
}
}  // namespace

RunTimeline::RunTimeline(LevelScene& scene) : Asset(scene.game, "", {0, 0}, {0.f, 0.f}), scene_(scene) {
  if (const sf::Font* f = owner.font(fontFor("Dosis-Bold"))) label_.setFont(*f);
  label_.setCharacterSize(34);
  label_.setFillColor(kOutline);
  owner.pushToLayer(1, this);
  hide();
}

RunTimeline::~RunTimeline() { owner.removeFromLayers(this); }

void RunTimeline::refresh() {
  RunRewind& rewind = scene_.rewind();
  if (!scene_.stepping || !rewind.canMove()) {
    dragging = false;
    hide();
    return;
  }
  // At least 1, so xOf and momentAt never scale by zero.
  lastMoment = std::max(1, rewind.lastReachable());
  // Capped so the filled part and the knob never run past the bar's right end.
  shownMoment = std::min(rewind.shownMoment(), lastMoment);
  canMoments.clear();
  for (int32_t m : rewind.canMoments())
    if (m <= lastMoment) canMoments.push_back(m);
  show();
}

float RunTimeline::xOf(int moment) const {
  // Linear: with lastMoment 200, moment 50 lands a quarter of the width from the left.
  return kTimelineLeft + kTimelineWidth * static_cast<float>(moment) / static_cast<float>(std::max(1, lastMoment));
}

bool RunTimeline::contains(sf::Vector2f point) const {
  // The grab area reaches kMargin past the bar on every side, plus 8 more above and below.
  return isVisible() && point.x >= kTimelineLeft - kMargin && point.x <= kTimelineLeft + kTimelineWidth + kMargin &&
         point.y >= kTimelineTop - kMargin - 8.f && point.y <= kTimelineTop + kTimelineHeight + kMargin + 8.f;
}

int RunTimeline::momentAt(float x) const {
  float share = std::clamp((x - kTimelineLeft) / kTimelineWidth, 0.f, 1.f);
  // Inverse of xOf, clamped to the bar and rounded to the nearest moment: with lastMoment 10, a
  // point 34% along gives 3.
  return static_cast<int>(std::lround(share * static_cast<float>(lastMoment)));
}

bool RunTimeline::press(sf::Vector2f point) {
  if (!contains(point)) return false;
  dragging = true;
  drag(point);
  return true;
}

void RunTimeline::drag(sf::Vector2f point) {
  if (!dragging) return;
  int moment = momentAt(point.x);
  // moveTo clamps to lastReachable and refuses when rewind cannot move; the refresh that follows
  // then hides the bar and ends the drag.
  if (moment != scene_.rewind().shownMoment()) scene_.rewind().moveTo(moment);
  refresh();
}

void RunTimeline::draw() {
  // Everything but the label's text is opaque and drawn without blending.
  opaque_.clear();
  const float top = kTimelineTop, height = kTimelineHeight;
  sf::FloatRect panel(kTimelineLeft - 2 * kMargin, top - kMargin, kTimelineWidth + 4 * kMargin + kLabelWidth,
                      height + 2 * kMargin);
  rect(opaque_, panel, kEdge);
  rect(opaque_, {panel.left + 3.f, panel.top + 3.f, panel.width - 6.f, panel.height - 6.f}, kPanel);
  rect(opaque_, {kTimelineLeft - 2.f, top - 2.f, kTimelineWidth + 4.f, height + 4.f}, kOutline);
  rect(opaque_, {kTimelineLeft, top, kTimelineWidth, height}, kEdge);
  const float shownX = xOf(shownMoment);
  // Zero wide at moment 0, the whole bar at lastMoment.
  rect(opaque_, {kTimelineLeft, top, shownX - kTimelineLeft, height}, kRun);
  for (int32_t m : canMoments) {
    // Rounding keeps the 2-pixel mark on whole pixels.
    float x = std::round(xOf(m));
    rect(opaque_, {x - 3.f, top - 6.f, 6.f, height + 12.f}, kOutline);
    rect(opaque_, {x - 1.f, top - 4.f, 2.f, height + 8.f}, kAccent);
  }
  disc(opaque_, {shownX, top + height / 2.f}, 15.f, kOutline);
  disc(opaque_, {shownX, top + height / 2.f}, 11.f, sf::Color::White);
  sf::RenderTarget& target = owner.target();
  // BlendNone writes colours as they are, which is why everything in opaque_ must be opaque.
  target.draw(opaque_, sf::RenderStates(sf::BlendNone));
  label_.setString(std::to_string(shownMoment) + " / " + std::to_string(lastMoment));
  sf::FloatRect b = label_.getLocalBounds();
  // Centred in the label column right of the bar, with the local bounds' left and top offsets
  // taken away, and rounded to whole pixels.
  label_.setPosition(std::round(kTimelineLeft + kTimelineWidth + 2 * kMargin + (kLabelWidth - b.width) / 2.f - b.left),
                     std::round(top + height / 2.f - b.height / 2.f - b.top));
  target.draw(label_);
}
