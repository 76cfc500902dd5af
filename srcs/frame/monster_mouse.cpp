/*
 * Draws the on-screen pointer as a Monster with symbol 'M' on layer 15, together with a controller
 * hint icon and a tooltip. followPointer reads the system mouse, lets the first joystick's stick
 * push it, and hands the position to followTo. followTo converts the position to design
 * coordinates, sets hover on the buttons of layers 1 and 14, and forwards it to the scene chosen
 * by owner.state. press, release, wheel and drop are routed the same way, and pointerState
 * switches between the open picture (action 0) and the pressed picture (action 1). A carried
 * monster lives on layers 11 and 12, and letGo removes it.
 */
#include "frame/monster_mouse.hpp"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Mouse.hpp>

#include "frame/game.hpp"
#include "frame/main_menu.hpp"
#include "menus/button.hpp"
#include "menus/clickable_text.hpp"
#include "menus/controller_icon.hpp"
#include "menus/options_window.hpp"

// Symbol 'M' means the pointer's picture changes never advance run control.
MonsterMouse::MonsterMouse(Game& owner_) : Monster(owner_, "mouse", {0.f, 0.f}, {0.7f, 0.7f}, 'M') {
  // Each picture action plays once and then stays on its last frame.
  endAction = true;
  holdLastFrame = true;
  playActionNow(0);
  hintIcon = std::make_unique<ControllerIcon>(owner, 0, sf::Vector2f(0.f, 0.f));
  hintIcon->hide();
  tooltip = std::make_unique<ClickableText>(owner, "", sf::Vector2f(0.f, 0.f), "Oswald-Bold", 40);
  tooltip->label.setOutlineColor(sf::Color(43, 36, 64, 255));
  tooltip->label.setOutlineThickness(2.f);
  // The destructor removes these same three assets from the layers.
  owner.pushToLayer(15, this);
  owner.pushToLayer(15, hintIcon.get());
  owner.pushToLayer(15, tooltip.get());
}

MonsterMouse::~MonsterMouse() {
  owner.removeFromLayers(this);
  owner.removeFromLayers(hintIcon.get());
  owner.removeFromLayers(tooltip.get());
}

void MonsterMouse::followPointer() {
  sf::RenderWindow& window = owner.renderWindow();
  sf::Vector2i mouse = sf::Mouse::getPosition(window);
  bool stickMoved = false;
  if (sf::Joystick::isConnected(0)) {
    // A nonzero stick step also moves the system cursor, so the next mouse reading starts from the
    // moved spot.
    StickMove m = stickMove(sf::Joystick::getAxisPosition(0, sf::Joystick::X),
                            sf::Joystick::getAxisPosition(0, sf::Joystick::Y));
    if (m.x != 0 || m.y != 0) {
      owner.detectController();
      mouse += sf::Vector2i(m.x, m.y);
      sf::Mouse::setPosition(mouse, window);
      stickMoved = true;
    }
  }
  followTo(mouse, stickMoved);
}

void MonsterMouse::followButtonEvent(sf::Vector2i mouse) { followTo(mouse, false); }

void MonsterMouse::followTo(sf::Vector2i mouse, bool stickMoved) {
  sf::RenderWindow& window = owner.renderWindow();
  sf::Vector2f p = owner.toDesign(mouse);
  // Only a real mouse move switches to keyboard icons; the first reading, taken while lastMouse is
  // still (-1, -1), does not count.
  if (!stickMoved && lastMouse != sf::Vector2i(-1, -1) && mouse != lastMouse) owner.useKeyboardIcons();
  lastMouse = mouse;

  // The system cursor shows only while the pointer is outside the view.
  bool outside = p.x < -79 || p.y < -122 || p.x > 1920 || p.y > 1080;
  // The window is touched only when the visibility actually changes.
  if (outside != systemCursorShown) {
    systemCursorShown = outside;
    window.setMouseCursorVisible(outside);
  }

  placeAt(p);

  for (int layerIndex : {1, 14}) {
    // The loop runs over a copy, so a hover that adds or removes assets on the layer does not
    // disturb it.
    const std::vector<Asset*> copy = owner.layer(layerIndex);
    for (Asset* a : copy) {
      auto* button = dynamic_cast<Button*>(a);
      if (!button) continue;
      // While a monster is carried, no button shows hover.
      if (button->hitTest(p) && !carried)
        button->hover(p);
      else
        button->unhover();
    }
  }

  switch (owner.state) {
    case SCENE_MAIN_MENU:
      if (owner.mainMenu) owner.mainMenu->hover(p);
      break;
    case SCENE_LEVEL_MENU:
      if (owner.levelMenu) owner.levelMenu->hover(p);
      break;
    case SCENE_LEVEL:
      if (owner.levelScene) owner.levelScene->hover(p);
      break;
    case SCENE_VICTORY:
      if (owner.victoryScreen) owner.victoryScreen->hover(p);
      break;
    default:
      break;
  }
  // Carrying is kept only in a level or on the victory screen; any other scene drops the carried
  // monster.
  if (carried && owner.state != SCENE_LEVEL && owner.state != SCENE_VICTORY) letGo();
}

void MonsterMouse::placeAt(sf::Vector2f p) {
  current = p;
  // The offset puts the picture's tip on the pointer position.
  Monster::setPosition({p.x - 13.f, p.y - 3.f});
  hintIcon->setPosition(sf::Vector2f(p.x + 40.f, p.y + 35.f));
  // Every move hides the hint and clears the tooltip; side 2 keeps the side chosen before. Callers
  // show them again afterwards if needed.
  hintIcon->hide();
  setTooltip("", 2);
}

void MonsterMouse::press(sf::Vector2f point) {
  switch (owner.state) {
    case SCENE_MAIN_MENU:
      if (owner.mainMenu) owner.mainMenu->click(point);
      break;
    case SCENE_LEVEL_MENU:
      if (owner.levelMenu) owner.levelMenu->press(point);
      break;
    case SCENE_LEVEL:
      if (owner.levelScene) owner.levelScene->press(point);
      break;
    case SCENE_VICTORY:
      if (owner.victoryScreen) owner.victoryScreen->press(point);
      break;
    default:
      break;
  }
  // The pointer outlives every scene, so it may go on after a switch.
  if (pointerState == 0) {
    pointerState = 1;
    playActionNow(1);
  }
}

void MonsterMouse::secondaryPress(sf::Vector2f point) {
  // Only the main menu and a level react to a secondary press.
  if (owner.state == SCENE_MAIN_MENU && owner.mainMenu)
    owner.mainMenu->secondaryPress();
  else if (owner.state == SCENE_LEVEL && owner.levelScene)
    owner.levelScene->secondaryPress(point);
}

void MonsterMouse::releasePressedPicture() {
  // While a monster is carried, the pressed picture stays.
  if (pointerState == 1 && !carried) {
    pointerState = 0;
    playActionNow(0);
  }
}

void MonsterMouse::release() {
  releasePressedPicture();
  if (owner.state == SCENE_LEVEL && owner.levelScene) owner.levelScene->release();
}

void MonsterMouse::wheel(sf::Vector2f point) {
  if (owner.state == SCENE_LEVEL && owner.levelScene) owner.levelScene->wheel(point);
}

void MonsterMouse::drop(sf::Vector2f point) {
  // The scene's drop can set keepCarrying to keep the carried monster on the pointer.
  keepCarrying = false;
  if (owner.levelScene && (owner.state == SCENE_LEVEL)) owner.levelScene->drop(point);
  if (carried && !keepCarrying) letGo();
}

void MonsterMouse::letGo() {
  if (carried) {
    owner.removeFromLayers(carried.get());
    // A carried monster's companion is on the layers too and has to leave with it.
    if (carried->companion) owner.removeFromLayers(carried->companion.get());
    carried.reset();
    // Layer 10 holds the options window's entries: only 11 and 12 are the
    // carried monster's.
    owner.layers[11].clear();
    owner.layers[12].clear();
    // layerEpoch counts this change to the layers.
    ++owner.layerEpoch;
    // Only with a carried monster: a pick just made for the next carry stays.
    if (owner.levelScene) owner.levelScene->releasePick();
  }
  if (pointerState == 1) {
    pointerState = 0;
    playActionNow(0);
  }
}

void MonsterMouse::setTooltip(const std::string& text, int side) {
  // On the victory screen, or while the options window is open, every tooltip is shown empty.
  bool muted = owner.state == SCENE_VICTORY ||
               (owner.levelScene && owner.levelScene->optionsWindow() && owner.levelScene->optionsWindow()->isOpen());
  // The pointer is made before the fonts load, and the language may change:
  // a shown text takes the font of the current language.
  if (!muted && !text.empty()) tooltip->refreshFont();
  tooltip->setText(muted ? std::string() : text);
  // A side of 2 keeps the previous side; any other value becomes the new choice.
  if (side != 2) tooltipOnLeft = side;
  placeTooltip();
}

// Unlike setTooltip, this still shows the text on the victory screen, and it does so without
// refreshing the font.
void MonsterMouse::setTooltipOverVictory(const std::string& text, int side) {
  if (owner.state != SCENE_VICTORY) {
    setTooltip(text, side);
    return;
  }
  tooltip->setText(text);
  if (side != 2) tooltipOnLeft = side;
  placeTooltip();
}

void MonsterMouse::placeTooltip() {
  sf::Vector2f p = current;
  // On the left, the text ends 10 px before the pointer; on the right, it starts 60 px after it.
  if (tooltipOnLeft)
    tooltip->setPosition(sf::Vector2f(p.x - tooltip->textSize().x - 10.f, p.y + 10.f));
  else
    tooltip->setPosition(sf::Vector2f(p.x + 60.f, p.y + 10.f));
}

void MonsterMouse::pinHint(sf::Vector2f iconAt) {
  hintIcon->setPosition(iconAt);
  // The tooltip sits to the right of the pinned icon.
  tooltip->setPosition(sf::Vector2f(iconAt.x + 60.f, iconAt.y - 2.f));
}

void MonsterMouse::showHintIcon(int action) {
  hintIcon->refresh(action);
  hintIcon->show();
}
