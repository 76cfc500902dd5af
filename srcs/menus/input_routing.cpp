/*
 * Turns SFML events into input codes and then into actions. Keyboard events give key numbers plus
 * kKeyOffset, mouse and pad buttons their raw numbers, and each event first switches the icons to
 * the keyboard or to the detected pad kind. A code goes to the options window waiting for rebind
 * input when there is one, otherwise through lookupAction to dispatchAction, which handles
 * Confirm, Back and Switch itself and passes other actions to the scene of the current state.
 * Modifier keys pass through keyChord, so a lone modifier acts when released.
 */
#include "menus/input_routing.hpp"

#include "frame/game.hpp"
#include "frame/main_menu.hpp"
#include "frame/monster_mouse.hpp"
#include "menus/controller_icon.hpp"
#include "menus/input_bindings.hpp"
#include "menus/options_window.hpp"

// The main menu's window is checked before the level scene's.
OptionsWindow* Game::waitingOptionsWindow() {
  // Every press goes to whichever options window waits for an input.
  if (mainMenu && mainMenu->optionsWindow && mainMenu->optionsWindow->isWaitingForInput())
    return mainMenu->optionsWindow.get();
  if (levelScene && levelScene->optionsWindow() && levelScene->optionsWindow()->isWaitingForInput())
    return levelScene->optionsWindow();
  return nullptr;
}

// Called after every controller-kind change so the pointer hint redraws from the new sheet.
void Game::refreshPointerIcon() {
  if (pointer) pointer->hintIcon->refresh();
}

void Game::useKeyboardIcons() {
  controllerKind = 0;
  refreshPointerIcon();
}

// Only joystick 0 is identified, through controllerModels keyed by vendor, then product.
void Game::detectController() {
  sf::Joystick::Identification id = sf::Joystick::getIdentification(0);
  auto vendor = controllerModels.find(static_cast<int>(id.vendorId));
  if (vendor != controllerModels.end()) {
    auto product = vendor->second.find(static_cast<int>(id.productId));
    // A pad missing from the table leaves the kind as it was.
    if (product != vendor->second.end()) controllerKind = product->second;
  }
  refreshPointerIcon();
}

// Negative actions are unbound codes and do nothing.
void Game::dispatchAction(int action) {
  if (action < 0) return;
  // Without a pointer, actions still run, at the origin.
  sf::Vector2f at = pointer ? pointer->pointerPosition() : sf::Vector2f();
  switch (action) {
    case input_action::Confirm:
      if (pointer) pointer->press(at);
      return;
    // Back depends on the scene: quit with none, step back in the main menu, return from the level
    // menu, or close the victory screen.
    case input_action::Back:
      switch (state) {
        case SCENE_NONE:
          window.close();
          return;
        case SCENE_MAIN_MENU:
          if (mainMenu) mainMenu->back();
          return;
        case SCENE_LEVEL_MENU:
          goToMainMenu();
          return;
        case SCENE_LEVEL:
          // An open options window steps back a page, or closes on its main page.
          if (levelScene && levelScene->optionsWindow() && levelScene->optionsWindow()->isOpen())
            levelScene->optionsWindow()->back();
          else if (levelScene)
            levelScene->dispatchAction(action);
          return;
        case SCENE_VICTORY:
          // A true result means the victory screen handled the step itself.
          if (victoryScreen && victoryScreen->back()) return;
          closeVictory();
          return;
        default:
          return;
      }
    // Switch also reaches the level menu after the pointer's secondary press.
    case input_action::Switch:
      if (pointer) pointer->secondaryPress(at);
      if (state == SCENE_LEVEL_MENU && levelMenu) levelMenu->dispatchAction(action);
      return;
    default:
      if (state == SCENE_LEVEL_MENU && levelMenu) levelMenu->dispatchAction(action);
      if (state == SCENE_VICTORY && victoryScreen) victoryScreen->dispatchAction(action);
      if (state == SCENE_LEVEL && levelScene) levelScene->dispatchAction(action);
      return;
  }
}

void routeEvent(Game& game, const sf::Event& event) {
  MonsterMouse* pointer = game.pointer.get();
  // Mutable because lookupAction takes mutable options.
  SaveFile::Options& options = *game.saveFile.mutable_options();
  switch (event.type) {
    case sf::Event::KeyPressed: {
      game.useKeyboardIcons();
      // An unknown key still switches the icons to the keyboard but maps to no input.
      if (event.key.code == sf::Keyboard::Unknown) return;
      int code = static_cast<int>(event.key.code) + kKeyOffset;
      // A modifier acts at its release, when it was pressed alone.
      if (isModifierKey(code)) {
        game.keyChord.modifierPressed(code);
        return;
      }
      // Any non-modifier key cancels a pending lone-modifier press.
      game.keyChord.otherPressed();
      int modifiers = (event.key.control ? kComboControl : 0) | (event.key.shift ? kComboShift : 0) |
                      (event.key.alt ? kComboAlt : 0);
      // For Control+Z this is combinationCode(kComboControl, Z's code); with no modifier held the
      // plain code is used.
      int combination = modifiers ? combinationCode(modifiers, code) : code;
      if (OptionsWindow* w = game.waitingOptionsWindow()) {
        w->takeInput(combination);
        return;
      }
      // A combination is its own input first; unbound, the key acts alone.
      InputAction action = lookupAction(options, combination);
      // If the combination has no binding, the key's own binding runs, so Control+Z falls back to
      // Z.
      game.dispatchAction(action >= 0 ? action : lookupAction(options, code));
      return;
    }
    case sf::Event::KeyReleased: {
      game.useKeyboardIcons();
      if (event.key.code == sf::Keyboard::Unknown) return;
      // Only the release of a modifier pressed alone yields a code; other releases give -1 and end
      // here.
      int code = game.keyChord.modifierReleased(static_cast<int>(event.key.code) + kKeyOffset);
      if (code < 0) return;
      if (OptionsWindow* w = game.waitingOptionsWindow())
        w->takeInput(code);
      else
        game.dispatchAction(lookupAction(options, code));
      return;
    }
    case sf::Event::LostFocus:
      // Forgets held keys, since their releases may never arrive while the window is unfocused.
      game.keyChord.reset();
      return;
    case sf::Event::MouseButtonPressed: {
      // The pointer moves to the click position before the button is handled.
      if (pointer) pointer->followButtonEvent({event.mouseButton.x, event.mouseButton.y});
      game.useKeyboardIcons();
      game.keyChord.otherPressed();
      // Mouse buttons are used unoffset, matching the keyboard table's codes 0 to 2.
      int code = static_cast<int>(event.mouseButton.button);
      if (OptionsWindow* w = game.waitingOptionsWindow())
        w->takeInput(code);
      else
        game.dispatchAction(lookupAction(options, code));
      return;
    }
    // Releasing any mouse button only ends the pointer's press; bindings are not consulted.
    case sf::Event::MouseButtonReleased:
      game.useKeyboardIcons();
      if (pointer) pointer->followButtonEvent({event.mouseButton.x, event.mouseButton.y});
      if (pointer) pointer->release();
      return;
    case sf::Event::MouseWheelScrolled:
      // The wheel position is converted to design coordinates first.
      if (pointer) pointer->wheel(game.toDesign({event.mouseWheelScroll.x, event.mouseWheelScroll.y}));
      return;
    case sf::Event::JoystickButtonPressed: {
      // Every pad event identifies joystick 0 again, so the icons follow whatever pad is in that
      // slot.
      game.detectController();
      int code = static_cast<int>(event.joystickButton.button);
      if (OptionsWindow* w = game.waitingOptionsWindow())
        w->takeInput(code);
      else
        game.dispatchAction(lookupAction(options, code));
      return;
    }
    case sf::Event::JoystickButtonReleased: {
      game.detectController();
      // Only a button bound to Confirm matters on release.
      if (lookupAction(options, static_cast<int>(event.joystickButton.button)) != input_action::Confirm) return;
      if (!pointer) return;
      // Releasing the confirm button drops what the pointer carries.
      if (pointer->carried)
        pointer->drop(pointer->pointerPosition());
      else
        pointer->releasePressedPicture();
      return;
    }
    case sf::Event::JoystickMoved: {
      game.detectController();
      if (!pointer) return;
      // padAxisMoved keeps per-axis state in pointer->axes and reports a wheel step, a code, and
      // whether it is a press.
      PadAxisResult r = padAxisMoved(pointer->axes, event.joystickMove.axis, event.joystickMove.position);
      // The wheel acts at the mouse position in design coordinates.
      if (r.wheel) pointer->wheel(game.mouseInDesign());
      if (r.code < 0) return;
      OptionsWindow* w = game.waitingOptionsWindow();
      if (r.press && w) {
        w->takeInput(r.code);
      } else if (r.press) {
        game.dispatchAction(lookupAction(options, r.code));
      } else if (lookupAction(options, r.code) == input_action::Confirm) {
        pointer->drop(pointer->pointerPosition());
      }
      return;
    }
    default:
      return;
  }
}
