#pragma once
// Colours shared by the widgets.

#include <SFML/Graphics/Color.hpp>

// Text on the light panels of the windows (the outline ink of the pictures).
const sf::Color kPanelTextColor(43, 36, 64, 255);
// The "..." prompt that waits for a new input.
const sf::Color kPromptColor(242, 158, 76, 255);
