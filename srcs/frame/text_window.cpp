/*
 * Shows a paged dialog that types its text out over time. render lays out the current page, turns
 * markers such as "MN_In" into blanks, and draws the matching "select" picture there. It draws the
 * typed part onto a canvas sized to the text and aligns it to the panel's bottom-right corner.
 * update grows typedChars and re-renders until the page is complete, then may advance on its own.
 * advance first reveals the page, then moves on; after the last page it closes and marks the
 * level's help as read. The window counts as open while the narrator is visible.
 */
#include "frame/text_window.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "menus/controller_icon.hpp"
#include "menus/custom_window.hpp"
#include "menus/widget_style.hpp"
#include "play/played_level.hpp"

namespace {
// Each name N is found in the text as "MN_N" and drawn with the picture "selectN".
const char* const kMarkerNames[] = {"In",  "Out",   "Direction", "Jump",  "Dup",    "If",    "Pop",   "Math",
                                    "Nb",  "Swap",  "Comp",      "Mag",   "Floor",  "Cursor", "Tower", "Stack"};
constexpr unsigned kTextSize = 40;
// Setting the typing position this far puts it past every line and character, so the next render
// shows the whole page.
constexpr double kBeyondAnyText = 16962;

// An empty page gives one empty line, and a trailing newline gives an empty last line.
std::vector<sf::String> splitLines(const std::string& utf8) {
  sf::String all = sf::String::fromUtf8(utf8.begin(), utf8.end());
  std::vector<sf::String> lines(1);
  for (sf::Uint32 c : all) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

struct LinePicture {
  std::string name;
  float offset;       // right edge of the text in front of the marker
  std::size_t index;  // where the marker stood
};
}  // namespace

TextWindow::TextWindow(Game& owner_, std::vector<std::string> p) : owner(owner_), pages(std::move(p)) {
  picture = std::make_unique<Asset>(owner, "customWindow", panelSize, panelPosition);
  frame = std::make_unique<CustomWindow>(owner, panelSize, panelPosition);
  createCanvas(canvas, static_cast<unsigned>(panelSize.x), static_cast<unsigned>(panelSize.y));
  // The narrator's symbol ' ' keeps its actions from advancing run control.
  narrator = std::make_unique<Monster>(owner, "final", sf::Vector2f(1000.f, 550.f), sf::Vector2f(1.f, 1.f), ' ');
  confirmIcon = std::make_unique<ControllerIcon>(owner, 0, sf::Vector2f(0.f, 0.f));
  owner.pushToLayer(13, picture.get());
  owner.pushToLayer(13, confirmIcon.get());
  owner.pushToLayer(13, narrator.get());
  picture->hide();
  confirmIcon->hide();
  narrator->hide();
}

TextWindow::~TextWindow() {
  owner.removeFromLayers(picture.get());
  owner.removeFromLayers(confirmIcon.get());
  owner.removeFromLayers(narrator.get());
}

void TextWindow::setPages(std::vector<std::string> p) { pages = std::move(p); }

bool TextWindow::isOpen() const { return !narrator->isHidden(); }

bool TextWindow::contains(sf::Vector2f point) const { return frame->contains(point); }

void TextWindow::open() {
  picture->show();
  confirmIcon->show();
  narrator->show();
  render();
}

void TextWindow::close() {
  picture->hide();
  confirmIcon->hide();
  narrator->hide();
}

void TextWindow::advance() {
  // While the page is still typing, the first call reveals it all; the next call moves to the
  // following page.
  if (pageComplete) {
    pageIndex += 1;
    typedLine = 0;
    typedChars = 0;
    pageComplete = false;
  } else {
    typedLine = static_cast<int>(kBeyondAnyText);
    typedChars = kBeyondAnyText;
  }
  autoTimerRunning = false;
  if (pageIndex < static_cast<int>(pages.size())) {
    render();
    return;
  }
  pageIndex = 0;
  typedLine = 0;
  typedChars = 0;
  close();
  if (owner.state == SCENE_LEVEL && owner.levelScene) {
    // The help has been read: remembered at once, like every other change.
    const int level = owner.levelScene->level();
    SaveFile::Level* entry = nullptr;
    // The played level's progress is used when there is one; otherwise the save's entry at the
    // level index, if it is in range.
    if (const PlayedLevel* played = owner.levelScene->playedLevel())
      entry = &played->progress(owner.saveFile);
    else if (level >= 0 && level < owner.saveFile.level_size())
      entry = owner.saveFile.mutable_level(level);
    if (entry) {
      entry->set_hasbeenopenedonce(true);
      owner.save();
    }
  }
}

void TextWindow::update(int64_t step) {
  confirmIcon->refresh();
  if (!isOpen()) return;
  if (pageComplete) {
    // An autoAdvanceSeconds of 0 turns automatic paging off.
    if (autoAdvanceSeconds == 0) return;
    if (!autoTimerRunning) {
      autoTimer.restart();
      autoTimerRunning = true;
    }
    if (autoTimer.getElapsedTime().asSeconds() >= static_cast<float>(autoAdvanceSeconds)) {
      autoTimerRunning = false;
      advance();
    }
    return;
  }
  // At 30 characters per second, a 16667 µs step adds about 0.5 characters.
  typedChars += typeSpeed * static_cast<double>(step) / 1e6;
  render();
}

void TextWindow::render() {
  canvas.clear(sf::Color::Transparent);
  const sf::Font* font = owner.font(fontFor("Dosis-Bold"));
  std::string page = pageIndex < static_cast<int>(pages.size()) ? pages[pageIndex] : std::string();
  std::vector<sf::String> lines = splitLines(page);

  struct LineLayout {
    sf::String full;
    sf::String shown;
    float left = 0, width = 0;
    bool drawn = false;
    std::vector<LinePicture> pictures;
    std::size_t shownCount = 0;
  };
  std::vector<LineLayout> layout(lines.size());
  bool cut = false;
  float largestRight = 0;
  sf::Text measure;
  if (font) measure.setFont(*font);
  measure.setCharacterSize(kTextSize);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineLayout& l = layout[i];
    sf::String line = lines[i];
    // Each marker is measured on the line as it stands and then replaced by seven spaces, which
    // leave room for its picture.
    for (const char* name : kMarkerNames) {
      sf::String marker = sf::String("MN_") + name;
      std::size_t at;
      while ((at = line.find(marker)) != sf::String::InvalidPos) {
        measure.setString(line.substring(0, at));
        sf::FloatRect b = measure.getLocalBounds();
        l.pictures.push_back({name, at == 0 ? 0.f : b.left + b.width, at});
        line.replace(at, marker.getSize(), "       ");
      }
    }
    l.full = line;
    measure.setString(line);
    sf::FloatRect b = measure.getLocalBounds();
    l.left = b.left;
    l.width = b.width;
    // Lines before the one being typed are drawn in full.
    if (static_cast<int>(i) < typedLine) {
      l.drawn = true;
      l.shown = line;
      l.shownCount = line.getSize();
    } else if (static_cast<int>(i) == typedLine) {
      l.drawn = true;
      // Leading spaces, marker blanks included, cost no typing time.
      while (static_cast<std::size_t>(typedChars) < line.getSize() && line[static_cast<std::size_t>(typedChars)] == ' ')
        typedChars += 1;
      std::size_t count = static_cast<std::size_t>(typedChars);
      if (count < line.getSize()) {
        l.shown = line.substring(0, count);
        l.shownCount = count;
        cut = true;
      } else {
        // render itself moves typing to the next line once the current one is fully shown.
        typedLine += 1;
        typedChars = 0;
        l.shown = line;
        l.shownCount = line.getSize();
      }
    }
    largestRight = std::max(largestRight, l.left + l.width);
  }
  // The page is complete when no line was cut short.
  pageComplete = !cut;

  // A right edge of 437 gives a width of 400 + 100 = 500; three lines give a height of 2 × 50 +
  // 175 = 275.
  int w = static_cast<int>(largestRight) / 50 * 50 + 100;
  int h = (static_cast<int>(lines.size()) - 1) * 50 + 175;
  if (frame->size() != sf::Vector2i(w, h)) frame->setSize(w, h);
  frame->sprite.setPosition(0.f, 0.f);
  // BlendNone copies the frame's pixels as they are, transparency included.
  canvas.draw(frame->sprite, sf::RenderStates(sf::BlendNone));

  shownChars.assign(lines.size(), -1);
  picturesDrawn = 0;
  sf::Text text;
  if (font) text.setFont(*font);
  text.setCharacterSize(kTextSize);
  text.setFillColor(kPanelTextColor);
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const LineLayout& l = layout[i];
    if (!l.drawn) continue;
    // Each line is centred in the panel's width.
    float x = static_cast<float>(w - l.width) / 2.f;
    float y = static_cast<float>(i) * 50.f + 25.f;
    text.setString(l.shown);
    text.setPosition(x, y);
    canvas.draw(text);
    // Lines that were not drawn keep -1.
    shownChars[i] = static_cast<int>(l.shownCount);
    for (const LinePicture& p : l.pictures) {
      // A picture shows once the typing has moved onto its place.
      if (l.shownCount <= p.index) continue;
      const sf::Texture* t = owner.texture(std::string("select") + p.name);
      if (!t) continue;
      sf::Sprite s(*t);
      s.setScale(0.7f, 0.7f);
      // The picture starts 1 px after the text that stood before its marker.
      s.setPosition(x + p.offset + 1.f, y);
      canvas.draw(s);
      ++picturesDrawn;
    }
  }
  canvas.display();

  picture->useTexture(canvas.getTexture());
  // Only the panel's part of the canvas: the rest is transparent.
  picture->sprite.setTextureRect({0, 0, std::min(w, panelSize.x), std::min(h, panelSize.y)});
  sf::Vector2f at(panelPosition.x + static_cast<float>(panelSize.x - w),
                  panelPosition.y + static_cast<float>(panelSize.y - h));
  picture->setPosition(at);
  frame->setPosition(at);
  // The confirm icon is centred horizontally, 75 px above the bottom edge.
  confirmIcon->setPosition(sf::Vector2f(at.x + static_cast<float>(w) / 2.f - 25.f, at.y + static_cast<float>(h) - 75.f));
}
