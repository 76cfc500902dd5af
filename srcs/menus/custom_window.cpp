/*
 * CustomWindow is a resizable panel composed in an off-screen canvas from three 64-pixel tiles of
 * its texture: fill, edge and corner. setSize stores the size, moves the hit rectangle and calls
 * rebuild, which redraws fill, rotated edges and four corners and points the sprite at the panel's
 * part of the canvas. setPosition only moves the stored position and hit rectangle, without
 * redrawing.
 */
#include "menus/custom_window.hpp"

#include "frame/game.hpp"
#include "frame/process_exit.hpp"
#include "menus/button.hpp"

void createCanvas(sf::RenderTexture& canvas, unsigned width, unsigned height) {
  // Depth and stencil off, no antialiasing, OpenGL 1.1 context.
  sf::ContextSettings settings(0, 0, 0, 1, 1);
  // A canvas that cannot be created ends the process with status 1.
  if (!canvas.create(width, height, settings)) endProcess(1);
}

CustomWindow::CustomWindow(Game& owner_, sf::Vector2i size, sf::Vector2f pos)
    : Asset(owner_, "customWindow", {1920, 1080}, pos) {
  // The canvas is always full-screen size, so any panel up to 1920 by 1080 fits without recreating
  // it.
  createCanvas(canvas, 1920, 1080);
  setSize(size.x, size.y);
}

void CustomWindow::setSize(int w, int h) {
  // A larger size is ignored, leaving size, hit rectangle and picture as they were.
  if (w > 1920 || h > 1080) return;
  frameSize = {w, h};
  hitRect = {static_cast<int>(position.x), static_cast<int>(position.y), w, h};
  rebuild();
}

void CustomWindow::setPosition(sf::Vector2f p) {
  position = p;
  hitRect = {static_cast<int>(p.x), static_cast<int>(p.y), frameSize.x, frameSize.y};
}

bool CustomWindow::contains(sf::Vector2f point) const { return containsTruncated(hitRect, point); }

void CustomWindow::rebuild() {
  const int w = frameSize.x, h = frameSize.y;
  canvas.clear(sf::Color::Transparent);
  // The counters record how many tiles the last rebuild drew.
  fillCells = edgeCells = cornerCells = 0;
  sf::Sprite cell;
  if (texture) cell.setTexture(*texture);
  sf::RenderStates states;
  states.blendMode = sf::BlendNone;  // cells replace the transparent canvas
  // The fill tile at x 128 is placed from its top-left on a 64-pixel grid between the borders; a
  // 320 by 192 panel gets fill at x 64, 128 and 192 on row 64, three cells.
  cell.setTextureRect({128, 0, 64, 64});
  for (int y = 64; y < h - 64; y += 64)
    for (int x = 64; x < w - 64; x += 64) {
      cell.setPosition(static_cast<float>(x), static_cast<float>(y));
      canvas.draw(cell, states);
      ++fillCells;
    }
  // Edges and corners rotate around their centres, so positions from here on are tile centres 32
  // pixels in from the border.
  cell.setOrigin(32.f, 32.f);
  auto place = [&](int x, int y, float angle) {
    cell.setPosition(static_cast<float>(x), static_cast<float>(y));
    cell.setRotation(angle);
    canvas.draw(cell, states);
  };
  cell.setTextureRect({64, 0, 64, 64});
  // Top edge tiles are upright and bottom ones turned 180 degrees; for width 320 they sit at x 96,
  // 160 and 224, six tiles counting the bottom row.
  for (int x = 96; x < w - 32; x += 64) {
    place(x, 32, 0.f);
    place(x, h - 32, 180.f);
    edgeCells += 2;
  }
  // The right side turns 90 degrees and the left 270; for height 192 only y 96 qualifies, adding
  // two, so edgeCells ends at 8.
  for (int y = 96; y < h - 32; y += 64) {
    place(w - 32, y, 90.f);
    place(32, y, 270.f);
    edgeCells += 2;
  }
  // Drawn last, the corners replace any edge tile that reaches into a corner square.
  cell.setTextureRect({0, 0, 64, 64});
  place(32, 32, 0.f);
  place(w - 32, 32, 90.f);
  place(w - 32, h - 32, 180.f);
  place(32, h - 32, 270.f);
  cornerCells = 4;
  // display finishes the render-texture drawing before its texture is used.
  canvas.display();
  // Only the panel's own corner of the canvas is shown: blending the rest of
  // the transparent canvas would cost a full screen of pixels.
  sprite.setTexture(canvas.getTexture(), false);
  sprite.setTextureRect({0, 0, w, h});
}
