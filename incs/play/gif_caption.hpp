#pragma once
// The band under the board of a run's GIF: the level's id and title on the
// left, its three scores on the right, in the colours of the game's panels.

#include <SFML/Graphics/RenderTarget.hpp>

#include "play/run_gif.hpp"

constexpr int kGifBandHeight = 26;

void drawGifCaption(sf::RenderTarget& target, Game& game, const GifCaption& caption);
