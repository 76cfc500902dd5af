#pragma once
// The run so far as a bar under the board, shown while a run waits: the part
// run, a mark at each can sent to the eater and a handle at the moment shown.
// A click or a drag on the bar moves the run to the moment under the pointer.

#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <vector>

#include "frame/asset.hpp"

class LevelScene;

class RunTimeline : public Asset {
 public:
  explicit RunTimeline(LevelScene& scene);
  ~RunTimeline() override;
  // Shown or hidden, and what it shows; once per update step.
  void refresh();
  bool contains(sf::Vector2f point) const;
  // The moment under a point's x on the bar.
  int momentAt(float x) const;
  // A press on the shown bar moves the run and starts a drag.
  bool press(sf::Vector2f point);
  void drag(sf::Vector2f point);
  void release() { dragging = false; }
  void draw() override;

  bool dragging = false;
  int shownMoment = 0, lastMoment = 0;
  std::vector<int32_t> canMoments;

 private:
  float xOf(int moment) const;
  LevelScene& scene_;
  sf::VertexArray opaque_{sf::Triangles};
  sf::Text label_;
};

// The bar's place: along the bottom, under the palette and the run buttons.
constexpr float kTimelineLeft = 170.f, kTimelineTop = 1044.f, kTimelineWidth = 800.f, kTimelineHeight = 16.f;
