#pragma once
// The isometric projection of the board: a cell's anchor point on screen, the
// cell under a screen point, and the board's outline for pointer tests.

#include <SFML/System/Vector2.hpp>

constexpr float kTileHalfWidth = 114.f;
constexpr float kTileHalfHeight = 66.f;
constexpr float kBoardOriginX = 612.f;
constexpr float kBoardOriginY = 145.f;
// Where the Mag's rulers rest, two cells before the board's first column and row.
const sf::Vector2f kMagRulerXRest{177.f - 2 * kTileHalfWidth, 145.f - 2 * kTileHalfHeight};
const sf::Vector2f kMagRulerYRest{2 * kTileHalfWidth + 515.f, 140.f - 2 * kTileHalfHeight};

sf::Vector2f gridToScreen(int column, int row);
// Always a cell of the floor: far points clamp to the nearest column and row.
sf::Vector2i screenToGrid(sf::Vector2f point);
bool isOnBoard(sf::Vector2i point);
