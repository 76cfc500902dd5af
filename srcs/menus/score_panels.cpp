/*
 * Draws the three leaderboard panels of the menu or victory screen. `drawScorePanels` builds one
 * `PanelLook` for all boards, changes only `lastSubmitted` per board, and takes a fresh
 * `PanelSnapshot` for each board. `PanelPainter` keeps references to both for a single `paint`
 * call. That call draws bars or a question mark, then the end labels, then the pins, then the top
 * rows. Bucket and pin placement come from the score panel rules.
 */
#include "menus/score_panels.hpp"

#include "frame/game.hpp"
#include "localization/translation_table.hpp"
#include "menus/name_font.hpp"
#include "menus/score_panel_rules.hpp"

namespace {
const sf::Color kDevColour = sf::Color::Red;
// A lighter blue than pure blue: it reads on the dark panels too.
const sf::Color kOwnColour(74, 144, 226);
const sf::Color kBestColour = sf::Color::Green;

struct PanelSizes {
  // Pixel sizes that depend on whether the panel is big: bar width, full histogram height, and the
  // x offset of the maximum label.
  float barWidth, histogramHeight, rightLabelOffset;
};

// `drawScorePanels` makes panels big only on the victory screen. 16 bars span 304 px there and 272
// px otherwise.
PanelSizes sizesOf(bool big) { return big ? PanelSizes{19.f, 175.f, 290.f} : PanelSizes{17.f, 140.f, 260.f}; }

class PanelPainter {
 public:
  // The painter keeps references only, so it must not outlive the snapshot and look.
  // `drawScorePanel` uses it as a temporary.
  PanelPainter(Game& game, sf::RenderTarget& target, sf::Vector2f p, const PanelSnapshot& s, const PanelLook& look)
      : game_(game), target_(target), p_(p), s_(s), look_(look), sizes_(sizesOf(look.big)) {}

  void paint() {
    // If the board is unsolved or the game is offline, bars and pins are replaced by a "?" and
    // both end labels read "?".
    const bool unknown = !look_.solved || look_.offline;
    const int devBucket = labelBucket(s_.devScore, s_.minScore, s_.maxScore);
    const int ownBucket = labelBucket(s_.ownScore, s_.minScore, s_.maxScore);
    if (unknown)
      questionMark();
    else
      bars();
    // Real end labels are skipped when a dev or own pin sits in that edge bucket, where the label
    // would overlap it.
    if (unknown || showsMinimumLabel(devBucket, ownBucket))
      text("Dosis-Bold", unknown ? "?" : panelScoreLabel(s_.minScore), 20, look_.colour, {p_.x, p_.y + 3.f});
    if (unknown || showsMaximumLabel(devBucket, ownBucket))
      text("Dosis-Bold", unknown ? "?" : panelScoreLabel(s_.maxScore), 20, look_.colour,
           {p_.x + sizes_.rightLabelOffset, p_.y + 3.f});
    if (!unknown) pins();
    // Big panels list the top rows below the histogram. Small panels list them to the right and
    // above.
    topRows(look_.big ? sf::Vector2f(p_.x - 10.f, p_.y + 70.f) : sf::Vector2f(p_.x + 310.f, p_.y - 145.f));
  }

 private:
  sf::Text makeText(const std::string& font, const std::string& utf8, unsigned size, sf::Color colour) {
    sf::Text t;
    // With no font returned, the text is still built and drawn, only without a font set.
    if (const sf::Font* f = game_.font(font)) t.setFont(*f);
    t.setCharacterSize(size);
    t.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
    t.setFillColor(colour);
    return t;
  }
  void text(const std::string& font, const std::string& utf8, unsigned size, sf::Color colour, sf::Vector2f at) {
    sf::Text t = makeText(font, utf8, size, colour);
    t.setPosition(at);
    target_.draw(t);
  }

  void questionMark() {
    if (!look_.offline) {
      text("Dosis-Bold", "?", 60, look_.colour, {p_.x + 122.f, p_.y - 110.f});
      return;
    }
    // The translated "offline" word is centred in a 310 px wide area on big panels and 280 px on
    // small ones.
    sf::Text t = makeText(fontFor("Dosis-Bold"), translate("offline"), 40, look_.colour);
    float w = t.getLocalBounds().width;
    if (look_.big)
      t.setPosition(p_.x + (310.f - w) / 2.f, p_.y - 110.f);
    else
      t.setPosition(p_.x + (280.f - w) / 2.f, p_.y - 100.f);
    target_.draw(t);
  }

  void bars() {
    // One batch for the 16 bars.
    sf::VertexArray quads(sf::Quads);
    for (int i = 0; i < 16; ++i) {
      // Each entry scales 85% of the histogram height, so an entry of 1 leaves 15% headroom. Zero
      // or negative entries add no quad.
      float h = 0.85f * sizes_.histogramHeight * static_cast<float>(s_.histogram[i]);
      if (h <= 0.f) continue;
      float x0 = p_.x + i * sizes_.barWidth, x1 = x0 + sizes_.barWidth;
      // Quads grow upward from the baseline `p_.y`: top-left, top-right, bottom-right,
      // bottom-left.
      quads.append(sf::Vertex({x0, p_.y - h}, look_.colour));
      quads.append(sf::Vertex({x1, p_.y - h}, look_.colour));
      quads.append(sf::Vertex({x1, p_.y}, look_.colour));
      quads.append(sf::Vertex({x0, p_.y}, look_.colour));
    }
    if (quads.getVertexCount() > 0) target_.draw(quads);
  }

  void pins() {
    const int32_t dev = s_.devScore, own = s_.ownScore, last = look_.lastSubmitted;
    // Three pins appear only on a big panel whose last submitted score is above the own score.
    // Then the own score is labelled "best" and the last submission "you". Otherwise two pins at
    // levels 6 and 7.
    if (!look_.big || own >= last) {
      marker(dev, own, -1, kDevColour, translate("dev"), 6);
      marker(own, dev, -1, kOwnColour, translate("you"), 7);
    } else {
      marker(dev, own, last, kDevColour, translate("dev"), 5);
      marker(last, own, dev, kOwnColour, translate("you"), 6);
      marker(own, dev, last, kBestColour, translate("best"), 7);
    }
  }

  void marker(int32_t a, int32_t b, int32_t c, sf::Color colour, const std::string& label, int level) {
    // -1 means the score is absent, so no pin is drawn.
    if (a == -1) return;
    PinPlace place = pinPlace(a, b, c, level, s_.minScore, s_.maxScore);
    // The pin stands 8 px into its bucket, moved left by the shift `pinPlace` chose for crowded
    // buckets.
    float x = p_.x + sizes_.barWidth * pinBucket(a, s_.minScore, s_.maxScore) + 8.f - place.shift;
    const int h = place.heightLevel;
    // Integer arithmetic: 140*6/7 gives 120, and level 7 reaches the full histogram height.
    float pinHeight = static_cast<float>(static_cast<int>(sizes_.histogramHeight) * h / 7);
    sf::RectangleShape bar({4.f, pinHeight});
    bar.setPosition(x, p_.y - pinHeight);
    bar.setFillColor(colour);
    target_.draw(bar);
    text(fontFor("Dosis-Bold"), label, 20, colour, {x + 5.f, p_.y - pinHeight - 3.f});
    sf::Text value = makeText("Dosis-Bold", std::to_string(a), 20, colour);
    // The value is centred on the 4 px pin. It drops 20 px for each level below 7, so labels of
    // lower pins do not stack on each other.
    value.setPosition(x - value.getLocalBounds().width / 2.f + 2.f, p_.y + 3.f + (140.f - 20.f * h));
    target_.draw(value);
  }

  void topRows(sf::Vector2f q) {
    const unsigned size = look_.big ? 27 : 20;
    // Names are cut at 200 px past the row start, or 250 px on big panels. Scores sit 50 px beyond
    // that limit.
    const float limit = q.x + 200.f + (look_.big ? 50.f : 0.f);
    for (int i = 0; i < 5; ++i) {
      // Offline, all five placeholder rows are drawn. Online, drawing stops at the last real row.
      if (!look_.offline && i >= static_cast<int>(s_.topRows.size())) break;
      sf::Color colour = look_.colour;
      std::string name = "?????????";
      std::string score = "?";
      const float y = q.y + 30.f * i;
      if (look_.offline) {
        // Offline, only the first placeholder row takes the dev colour.
        if (i == 0) colour = kDevColour;
      } else {
        const PanelRow& row = s_.topRows[i];
        if (row.own)
          colour = kOwnColour;
        else if (row.developer)
          colour = kDevColour;
        name = row.name;
        // Until the board is solved, names show but scores stay "?".
        if (look_.solved) score = std::to_string(row.score);
      }
      sf::Text nameText = makeText(nameFont("Kalam-Regular", name), name, size, colour);
      nameText.setPosition(q.x, y);
      // Offline placeholders are never cut.
      if (!look_.offline) fitName(nameText, limit);
      target_.draw(nameText);
      text("Dosis-Bold", score, size, colour, {limit + 50.f, y});
    }
  }

  static void fitName(sf::Text& t, float limit) {
    const sf::String full = t.getString();
    if (full.isEmpty()) return;
    std::vector<float> edges;
    edges.reserve(full.getSize());
    // Records the left x of every character, as `fitNameLength` expects.
    for (std::size_t i = 0; i < full.getSize(); ++i) edges.push_back(t.findCharacterPos(i).x);
    int keep = fitNameLength(edges, limit);
    if (keep < 0) return;
    // Keeps the first `keep` characters and appends "...".
    t.setString(full.substring(0, static_cast<std::size_t>(keep)) + sf::String("..."));
  }

  Game& game_;
  sf::RenderTarget& target_;
  sf::Vector2f p_;
  const PanelSnapshot& s_;
  const PanelLook& look_;
  PanelSizes sizes_;
};
}  // namespace

void drawScorePanel(Game& game, sf::RenderTarget& target, sf::Vector2f p, const PanelSnapshot& snapshot,
                    const PanelLook& look) {
  // The painter is a temporary, so its references end with this call.
  PanelPainter(game, target, p, snapshot, look).paint();
}

void drawScorePanels(Game& game, bool victory) {
  // Nothing is drawn unless the leaderboards are the selected view.
  if (!leaderboardsSelected(game)) return;
  const SaveFile& save = game.saveData();
  PanelLook look;
  look.big = victory;
  // White on the dark world or the victory screen, dark grey otherwise.
  look.colour = save.isdarkworld() || victory ? sf::Color::White : sf::Color(51, 51, 51, 255);
  look.solved = selectedBoardsSolved(game);
  look.offline = !game.online;
  // One fixed origin per board: stacked vertically in the menu, side by side on the victory
  // screen.
  static const sf::Vector2f menuPlaces[3] = {{1267.f, 352.f}, {1267.f, 643.f}, {1267.f, 934.f}};
  static const sf::Vector2f victoryPlaces[3] = {{391.f, 539.f}, {798.f, 539.f}, {1203.f, 539.f}};
  for (int board = 0; board < 3; ++board) {
    look.lastSubmitted = lastSubmittedScore(game, board);
    PanelSnapshot s = panelSnapshot(game, board, game.showGlobalScores);
    drawScorePanel(game, game.target(), victory ? victoryPlaces[board] : menuPlaces[board], s, look);
  }
}
