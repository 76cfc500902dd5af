#include "play/breakpoint_marks.hpp"

#include <algorithm>
#include <cmath>

#include "frame/game.hpp"
#include "play/board.hpp"
#include "play/board_geometry.hpp"

namespace {
const sf::Color kOutline(0x2B, 0x24, 0x40);
const sf::Color kMark(0xE5, 0x48, 0x4D);
const sf::Color kBar(0xFF, 0xF6, 0xE5);

void quad(sf::VertexArray& v, sf::Vector2f a, sf::Vector2f b, sf::Vector2f c, sf::Vector2f d, sf::Color colour) {
  for (sf::Vector2f p : {a, b, c, a, c, d}) v.append(sf::Vertex(p, colour));
}

// A band along the tile's four edges, inset from them: its outer and inner
// diamonds around the tile's centre.
void diamondBand(sf::VertexArray& v, sf::Vector2f centre, float outer, float inner, sf::Color colour) {
  const sf::Vector2f corners[4] = {{0.f, -1.f}, {1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}};
  auto at = [&](int i, float scale) {
    return centre + sf::Vector2f(corners[i % 4].x * kTileHalfWidth * scale, corners[i % 4].y * kTileHalfHeight * scale);
  };
  for (int i = 0; i < 4; ++i) quad(v, at(i, outer), at(i + 1, outer), at(i + 1, inner), at(i, inner), colour);
}

// A stop sign: an octagon with a bar across, outlined.
void stopSign(sf::VertexArray& v, sf::Vector2f centre, float radius) {
  auto octagon = [&](float r, sf::Color colour) {
    for (int i = 0; i < 8; ++i) {
      float a0 = static_cast<float>((i + 0.5) * M_PI / 4), a1 = static_cast<float>((i + 1.5) * M_PI / 4);
      v.append(sf::Vertex(centre, colour));
      v.append(sf::Vertex(centre + sf::Vector2f(std::cos(a0) * r, std::sin(a0) * r), colour));
      v.append(sf::Vertex(centre + sf::Vector2f(std::cos(a1) * r, std::sin(a1) * r), colour));
    }
  };
  octagon(radius, kOutline);
  octagon(radius - 3.f, kMark);
  const float w = radius * 0.6f, h = radius * 0.2f;
  quad(v, centre + sf::Vector2f(-w, -h), centre + sf::Vector2f(w, -h), centre + sf::Vector2f(w, h),
       centre + sf::Vector2f(-w, h), kBar);
}
}  // namespace

BreakpointMarks::BreakpointMarks(Board& board) : Asset(board.game, "", {0, 0}, {0.f, 0.f}), board_(board) {
  owner.pushToLayer(0, this);
  show();
}

BreakpointMarks::~BreakpointMarks() { owner.removeFromLayers(this); }

bool BreakpointMarks::has(int cell) const {
  SaveFile::Level& entry = board_.entry();
  if (board_.slotIndex >= static_cast<uint32_t>(entry.slot_size())) return false;
  const auto& marks = entry.slot(static_cast<int>(board_.slotIndex)).breakpoints();
  return std::find(marks.begin(), marks.end(), cell) != marks.end();
}

void BreakpointMarks::toggle(int cell) {
  SaveFile::Level& entry = board_.entry();
  if (board_.slotIndex >= static_cast<uint32_t>(entry.slot_size())) return;
  auto* marks = entry.mutable_slot(static_cast<int>(board_.slotIndex))->mutable_breakpoints();
  auto it = std::find(marks->begin(), marks->end(), cell);
  if (it != marks->end())
    marks->erase(it);
  else
    marks->Add(cell);
  owner.save();
}

void BreakpointMarks::draw() {
  SaveFile::Level& entry = board_.entry();
  if (board_.slotIndex >= static_cast<uint32_t>(entry.slot_size())) return;
  const int shownFloor = board_.currentFloorIndex();
  shapes_.clear();
  for (int32_t cell : entry.slot(static_cast<int>(board_.slotIndex)).breakpoints()) {
    if (cell < 0 || cell >= kCells) continue;
    GridPos p = cellPosition(cell);
    if (p.floor != shownFloor) continue;
    // The tile's top corner is the cell's anchor.
    sf::Vector2f centre = gridToScreen(p.column, p.row) + sf::Vector2f(0.f, kTileHalfHeight);
    diamondBand(shapes_, centre, 0.94f, 0.78f, kOutline);
    diamondBand(shapes_, centre, 0.91f, 0.81f, kMark);
    // The sign stands at the tile's front corner, where the monster on it leaves the tile free.
    stopSign(shapes_, centre + sf::Vector2f(0.f, kTileHalfHeight * 0.6f), 17.f);
  }
  // Every colour is opaque: drawn without blending, a mark costs the rasterizer
  // no blended pixel.
  if (shapes_.getVertexCount() > 0) owner.target().draw(shapes_, sf::RenderStates(sf::BlendNone));
}
