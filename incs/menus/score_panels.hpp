#pragma once
// The score panels of a level: for each of its three boards a histogram of
// the scores with pins for the developer, the player and the stored best,
// the range of scores and the first five rows. Drawn in the level menu
// (small) and on the victory screen (big).

#include <SFML/Graphics.hpp>

#include "menus/leaderboard_link.hpp"

class Game;

struct PanelLook {
  bool big = false;  // the victory screen's panels
  sf::Color colour = sf::Color(51, 51, 51, 255);
  bool solved = false;
  bool offline = true;
  int32_t lastSubmitted = -1;
};

// The three panels of the selected level; nothing when no level is selected.
void drawScorePanels(Game& game, bool victory);
// One panel whose histogram's base line starts at p.
void drawScorePanel(Game& game, sf::RenderTarget& target, sf::Vector2f p, const PanelSnapshot& snapshot,
                    const PanelLook& look);
