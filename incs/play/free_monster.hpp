#pragma once
// A monster carried by the pointer: the kind's animation at scale 0.7 beside
// the pointer, with its attribute sign, in layers 11 and 12.

#include <memory>

#include "frame/monster.hpp"
#include "language/grid.hpp"

// Null for a kind without a representative (Empty, or several bits).
std::unique_ptr<Monster> createFreeMonster(Game& game, MonsterKind kind, int attribute, sf::Vector2f point);
// The point of a carried sprite that decides the cell it drops on.
sf::Vector2f footPoint(const Monster& carried);
