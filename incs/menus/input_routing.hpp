#pragma once
// Window events of keys, mouse buttons, the wheel and pads, turned into
// input codes and then into actions of the scene shown.

#include <SFML/Window/Event.hpp>

class Game;

void routeEvent(Game& game, const sf::Event& event);
