#pragma once
// Colours shared by the widgets.

#include <SFML/Graphics/Color.hpp>

// Text on the dark panels of the windows.
const sf::Color kPanelTextColor(255, 255, 255, 255);
// The "..." prompt that waits for a new input.
const sf::Color kPromptColor(242, 158, 76, 255);
