/*
 * Builds and runs the title screen: a background composed once on an off-screen canvas, four
 * translated menu entries, a version label, and options and credits windows. On the first menu
 * after start the constructor also loads the first pictures and then all other resources, with the
 * composed background behind the loading bar. Its assets are pushed to the game's draw layers in
 * the constructor and removed in the destructor, before the members that own them are freed.
 * click, back, secondaryPress and hover serve an open options or credits window first, and the
 * entries only otherwise.
 */
#include "frame/main_menu.hpp"

#include "frame/game.hpp"
#include "frame/text_window.hpp"
#include "localization/translation_table.hpp"
#include "menus/clickable_text.hpp"
#include "menus/custom_window.hpp"
#include "menus/options_window.hpp"

namespace {
void drawPicture(Game& game, sf::RenderTarget& target, const std::string& name, sf::Vector2f at,
                 sf::BlendMode blend) {
  const sf::Texture* t = game.texture(name);
  // A missing texture is skipped, so the canvas is still made without that layer.
  if (!t) return;
  sf::Sprite s(*t);
  s.setPosition(at);
  target.draw(s, sf::RenderStates(blend));
}
}  // namespace

MainMenu::MainMenu(Game& owner_) : owner(owner_), loading(owner_) {
  loading.clock.restart();
  loading.bar.setSize({0.f, 0.f});
  // SCENE_NONE means no scene has run yet; only then are files loaded, so coming back to the menu
  // later loads nothing.
  bool firstMenu = owner.state == SCENE_NONE;
  if (firstMenu) loading.loadFirstPictures();
  createCanvas(titleCanvas, 1920, 1080);

  background = std::make_unique<Asset>(owner, "mainMenuBG", sf::Vector2i(1920, 1080), sf::Vector2f(0.f, 0.f));
  background->setOpaque(true);
  owner.pushToLayer(0, background.get());

  titleCanvas.clear(sf::Color::Transparent);
  // BlendNone copies the background as it is, alpha included; the monsters and title are then
  // blended over it.
  drawPicture(owner, titleCanvas, "mainMenuBG", {0.f, 0.f}, sf::BlendNone);
  drawPicture(owner, titleCanvas, "mainMenuMonsters", {200.f, 350.f}, sf::BlendAlpha);
  drawPicture(owner, titleCanvas, "mainMenuTitle", {50.f, 50.f}, sf::BlendAlpha);
  // display ends drawing on the canvas so its texture holds the finished picture the background
  // then shows.
  titleCanvas.display();
  background->useTexture(titleCanvas.getTexture());
  background->sprite.setTextureRect({0, 0, 1920, 1080});

  // Loading comes after the canvas is composed, so each loading frame shows the title picture
  // behind the bar.
  if (firstMenu) loading.loadEverything(*background);

  optionsWindow = std::make_unique<OptionsWindow>(owner);
  creditsWindow = std::make_unique<TextWindow>(owner, std::vector<std::string>{});

  // Entries start without text at provisional places; refreshTexts gives them their text and final
  // position.
  auto entry = [&](sf::Vector2f at) {
    return std::make_unique<ClickableText>(owner, "", at, "Dosis-Bold", 80);
  };
  playEntry = entry({1500.f, 400.f});
  optionsEntry = entry({1500.f, 550.f});
  creditsEntry = entry({1500.f, 700.f});
  exitEntry = entry({1500.f, 850.f});
  // The patch number follows "v1.0" directly: patch 3 gives "v1.03".
  versionLabel = std::make_unique<ClickableText>(owner, "v1.0" + std::to_string(owner.versionPatch),
                                                 sf::Vector2f(50.f, 950.f), "Dosis-Bold", 80, true);
  refreshTexts();
  for (ClickableText* t : {playEntry.get(), optionsEntry.get(), creditsEntry.get(), exitEntry.get(),
                           versionLabel.get()})
    owner.pushToLayer(1, t);
}

MainMenu::~MainMenu() {
  for (Asset* a : {static_cast<Asset*>(background.get()), static_cast<Asset*>(playEntry.get()),
                   static_cast<Asset*>(optionsEntry.get()), static_cast<Asset*>(creditsEntry.get()),
                   static_cast<Asset*>(exitEntry.get()), static_cast<Asset*>(versionLabel.get())})
    owner.removeFromLayers(a);
}

void MainMenu::refreshTexts() {
  // Japanese entries start 50 pixels further left.
  float x = currentLanguage == "japanese" ? 1450.f : 1500.f;
  const std::pair<ClickableText*, const char*> entries[] = {
      {playEntry.get(), "playBtn"}, {optionsEntry.get(), "optionsBtn"},
      {creditsEntry.get(), "creditsBtn"}, {exitEntry.get(), "exitBtn"}};
  // The entries stand 150 pixels apart: 400, 550, 700 and 850.
  float y = 400.f;
  for (const auto& e : entries) {
    e.first->refreshFont();
    e.first->setText(translate(e.second));
    e.first->setPosition(sf::Vector2f(x, y));
    y += 150.f;
  }
  // The credits pages are read again so they follow the current language.
  creditsWindow->setPages(readSequence("credits-"));
}

void MainMenu::click(sf::Vector2f point) {
  if (optionsWindow->isOpen()) {
    // While the options window is open, a click outside it only closes it.
    if (optionsWindow->contains(point))
      optionsWindow->handleClick(point);
    else
      optionsWindow->close();
    return;
  }
  if (creditsWindow->isOpen()) {
    creditsWindow->advance();
    return;
  }
  if (playEntry->hitTest(point)) {
    owner.goToLevelMenu();  // destroys this menu: nothing may follow
    return;
  }
  if (optionsEntry->hitTest(point)) {
    optionsWindow->open();
  } else if (creditsEntry->hitTest(point)) {
    creditsWindow->open();
  } else if (exitEntry->hitTest(point)) {
    owner.window.close();
  }
}

// The credits window is not closed here: with only credits open, back closes the game window.
void MainMenu::back() {
  if (optionsWindow->isOpen())
    optionsWindow->close();
  else
    owner.window.close();
}

void MainMenu::secondaryPress() {
  if (creditsWindow->isOpen()) creditsWindow->advance();
}

void MainMenu::step(int64_t stepMicroseconds) {
  optionsWindow->step();
  creditsWindow->update(stepMicroseconds);
}

void MainMenu::hover(sf::Vector2f point) {
  if (optionsWindow->isOpen()) optionsWindow->hover(point);
}
