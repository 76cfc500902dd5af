#pragma once
// The size of a window that is not fullscreen, from the saved options.

#include <SFML/Window/VideoMode.hpp>

// The saved size, cut to the desktop's size: a save made on a larger screen,
// or a damaged one, never asks for a window far larger than the screen. A
// size of 0 takes the desktop's size.
sf::VideoMode windowedMode(int savedWidth, int savedHeight, const sf::VideoMode& desktop);
