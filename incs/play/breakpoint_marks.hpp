#pragma once
// The breakpoints of the slot shown: cells where a running program pauses.
// They live in the slot of the save file beside its program, are drawn on
// the tiles of the floor shown, under the monsters, and are no monsters:
// they count in no score.

#include <SFML/Graphics/VertexArray.hpp>

#include "frame/asset.hpp"

class Board;

class BreakpointMarks : public Asset {
 public:
  explicit BreakpointMarks(Board& board);
  ~BreakpointMarks() override;
  bool has(int cell) const;
  // Sets the cell's mark, or removes it, and saves.
  void toggle(int cell);
  void draw() override;

 private:
  Board& board_;
  sf::VertexArray shapes_{sf::Triangles};
};
