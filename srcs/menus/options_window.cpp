/*
 * Builds and runs the options panel. Its pages are main, video, audio, controls, keyboard
 * shortcuts and languages. Every text entry is a ClickableText owned in entries and tagged with
 * its page and translation key. Each openX method hides everything, redraws the frame and page
 * title on the canvas shown by panel, and then shows that page's entries. handleClick sends a
 * click to the right entry. Window settings are gathered into local copies and written, saved and
 * applied only when they differ from the save. A key rebind starts when a row is clicked, which
 * records pendingAction, and ends in takeInput.
 */
#include "menus/options_window.hpp"

#include <cmath>

#include "frame/game.hpp"
#include "frame/main_menu.hpp"
#include "localization/translation_table.hpp"
#include "menus/clickable_text.hpp"
#include "menus/custom_window.hpp"
#include "menus/input_bindings.hpp"
#include "menus/key_text.hpp"
#include "menus/options_rules.hpp"
#include "menus/widget_style.hpp"

namespace {
// The panel's top-left corner and size in screen coordinates; at() adds the corner to positions
// given relative to the panel.
constexpr float kLeft = 360.f, kTop = 140.f, kWidth = 1200.f, kHeight = 800.f;
using WindowOptions = SaveFile::Options::Window;

// One key binding row: the translation key of its label, the input action it rebinds and its
// position relative to the panel.
struct KeyRowSpec {
  const char* key;
  int action;
  float x, y;
};
// Two columns, 70 apart: the eleven actions of every device (the run's step
// back and breakpoint among them), then the four edit actions (keyboard
// only) and the way to the shortcuts page. The arrows that move a paused run
// ten cells have no row: they stay on their keys.
const KeyRowSpec kKeyRows[] = {{"confirmBtn", 0, 50, 170},    {"backBtn", 1, 50, 240},      {"speedBtn", 2, 50, 310},
                               {"switchBtn", 3, 50, 380},     {"startBtn", 4, 50, 450},     {"stepBackBtn", 31, 50, 520},
                               {"stepBtn", 5, 550, 170},      {"helpBtn", 6, 550, 240},     {"upBtn", 7, 550, 310},
                               {"downBtn", 8, 550, 380},      {"breakpointBtn", 32, 550, 450}, {"undoBtn", 27, 50, 590},
                               {"redoBtn", 28, 50, 660},      {"copyBtn", 29, 550, 520},    {"pasteBtn", 30, 550, 590}};
constexpr float kShortcutsEntryY = 660;

// Actions only the keyboard has: their rows hide while a pad is in use.
bool keyboardOnly(int action) {
  // Relies on Undo through Paste being consecutive values of input_action.
  return (action >= input_action::Undo && action <= input_action::Paste) || action == input_action::TenBack ||
         action == input_action::TenForward;
}

// One picture of the shortcuts page: its texture name, the action it rebinds and its position
// relative to the panel.
struct IconSpec {
  const char* texture;
  int action;
  float x, y;
};
const IconSpec kIcons[] = {
    {"selectIn", 14, 350, 200},           {"selectOut", 15, 470, 200},           {"selectDirection", 17, 590, 200},
    {"selectJump", 18, 710, 200},         {"selectDup", 19, 830, 200},           {"selectIf", 20, 950, 200},
    {"selectPop", 21, 1070, 200},         {"selectMath", 22, 350, 300},          {"selectNb", 23, 470, 300},
    {"selectSwap", 24, 590, 300},         {"selectComp", 25, 710, 300},          {"selectMag", 26, 830, 300},
    {"selectFloor", 16, 950, 300},        {"selectDirectionUp", 10, 350, 400},   {"selectDirectionLeft", 11, 470, 400},
    {"selectDirectionDown", 12, 590, 400}, {"selectDirectionRight", 9, 710, 400}, {"trash", 13, 351, 501}};

// One language entry: its name written in that language, a font that has its letters, the x of its
// centre, its y and its save name.
struct LanguageSpec {
  const char* shown;
  const char* font;
  float column, y;
  const char* language;
};
const LanguageSpec kLanguages[] = {{"English", "Dosis-Bold", 300, 200, "english"},
                                   {"Français", "Dosis-Bold", 300, 300, "french"},
                                   {"Deutsch", "Dosis-Bold", 300, 400, "german"},
                                   {"Русский", "NotoSans-Bold", 300, 500, "russian"},
                                   {"Português", "Dosis-Bold", 900, 200, "brazilian"},
                                   {"中文", "NotoSansSC-Bold", 900, 300, "schinese"},
                                   {"日本語", "NotoSansJP-Bold", 900, 400, "japanese"}};

// A language's name, with the share of the texts it has when it lacks some.
std::string languageLabel(const std::string& name, const std::string& language) {
  const int percent = translatedPercent(language);
  // A language with 85% of its texts shows as, for example, "Deutsch (85%)"; a complete one shows
  // only its name.
  return percent < 100 ? name + " (" + std::to_string(percent) + "%)" : name;
}
}  // namespace

sf::Vector2f OptionsWindow::at(float x, float y) const { return {kLeft + x, kTop + y}; }

ClickableText* OptionsWindow::add(const std::string& key, const std::string& shown, sf::Vector2f where,
                                  unsigned size, Page p, const std::string& font, bool fixedFont) {
  // The entry is drawn on layer 10, above the panel on layer 9, and entries keeps it alive until
  // the destructor takes it off the layers.
  auto text = std::make_unique<ClickableText>(owner, shown, where, font, size, fixedFont, kPanelTextColor);
  ClickableText* raw = text.get();
  owner.pushToLayer(10, raw);
  entries.push_back({std::move(text), key, p});
  return raw;
}

OptionsWindow::OptionsWindow(Game& owner_) : owner(owner_) {
  createCanvas(canvas, static_cast<unsigned>(kWidth), static_cast<unsigned>(kHeight));
  frame = std::make_unique<CustomWindow>(owner, sf::Vector2i(1200, 800), sf::Vector2f(kLeft, kTop));
  panel = std::make_unique<Asset>(owner, "", sf::Vector2i(1200, 800), sf::Vector2f(kLeft, kTop));
  panel->useTexture(canvas.getTexture());
  panel->sprite.setTextureRect({0, 0, 1200, 800});
  panel->setPosition(sf::Vector2f(kLeft, kTop));
  owner.pushToLayer(9, panel.get());

  // Entries with an empty key keep the fixed text given here; the others get their text from
  // refreshTexts.
  video = add("video", "", at(50, 200), 60, PageMain);
  audio = add("audio", "", at(50, 300), 60, PageMain);
  controls = add("controls", "", at(50, 400), 60, PageMain);
  languages = add("languages", "", at(50, 500), 60, PageMain);
  exitLevel = add("exitLevel", "", at(50, 680), 60, PageMain);
  // An x of 0 here and in the rows below is only a starting value: layoutRows sets the final x
  // once the translated widths are known.
  backEntry = add("back", "", at(0, 680), 60, PageNone);

  windowTypeLabel = add("windowType", "", at(50, 200), 60, PageVideo);
  windowed = add("windowed", "", at(0, 210), 50, PageVideo);
  borderless = add("borderless", "", at(0, 210), 50, PageVideo);
  fullscreen = add("fullscreen", "", at(0, 210), 50, PageVideo);
  resolutionLabel = add("resolution", "", at(50, 300), 60, PageVideo);
  custom = add("custom", "", at(0, 310), 50, PageVideo);
  res540 = add("", "540p", at(0, 310), 50, PageVideo);
  res720 = add("", "720p", at(0, 310), 50, PageVideo);
  res900 = add("", "900p", at(0, 310), 50, PageVideo);
  res1080 = add("", "1080p", at(0, 310), 50, PageVideo);
  displayLabel = add("display", "", at(50, 400), 60, PageVideo);
  stretch = add("stretch", "", at(0, 410), 50, PageVideo);
  letterbox = add("letterbox", "", at(0, 410), 50, PageVideo);
  // Disabled entries are plain labels that cannot be clicked.
  for (ClickableText* label : {windowTypeLabel, resolutionLabel, displayLabel}) label->setEnabled(false);

  musicLabel = add("musicVolume", "", at(50, 200), 60, PageAudio);
  musicMinus = add("", "-", at(350, 165), 100, PageAudio);
  musicPlus = add("", "+", at(425, 165), 100, PageAudio);
  musicValue = add("", "", at(500, 200), 60, PageAudio);
  soundLabel = add("soundVolume", "", at(50, 300), 60, PageAudio);
  soundMinus = add("", "-", at(350, 265), 100, PageAudio);
  soundPlus = add("", "+", at(425, 265), 100, PageAudio);
  soundValue = add("", "", at(500, 300), 60, PageAudio);
  for (ClickableText* label : {musicLabel, musicValue, soundLabel, soundValue}) label->setEnabled(false);

  for (const KeyRowSpec& row : kKeyRows)
    keyRows.push_back(std::make_unique<KeyText>(owner, row.key, row.action, at(row.x, row.y), kPanelTextColor));
  keyboardShortcuts = add("keyboardShortcuts", "", at(550, kShortcutsEntryY), 60, PageControls);
  // The "..." prompt belongs to no page; a row's beginRebind is handed this text when a rebind
  // starts.
  prompt = add("", "...", at(0, 0), 60, PageNone);
  prompt->setEnabled(false);
  prompt->setColor(kPromptColor);

  shortcutMonsters = add("shortcutMonsters", "", at(50, 200), 60, PageShortcuts);
  shortcutConfig = add("shortcutConfig", "", at(50, 400), 60, PageShortcuts);
  shortcutDelete = add("shortcutDelete", "", at(50, 500), 60, PageShortcuts);
  showShortcuts = add("showShortcuts", "", at(50, 600), 60, PageShortcuts);
  for (ClickableText* label : {shortcutMonsters, shortcutConfig, shortcutDelete, showShortcuts})
    label->setEnabled(false);
  showYes = add("showShortcutsYes", "", at(0, 600), 60, PageShortcuts);
  showNo = add("showShortcutsNo", "", at(0, 600), 60, PageShortcuts);
  // shortcutIcons follows the order of kIcons, which refreshShortcutPictures relies on when it
  // reads kIcons[i].
  for (const IconSpec& icon : kIcons)
    shortcutIcons.push_back(std::make_unique<ShortcutIcon>(owner, icon.texture, icon.action, at(icon.x, icon.y)));

  for (const LanguageSpec& l : kLanguages)
    languageEntries.push_back(
        {add("", languageLabel(l.shown, l.language), at(l.column, l.y), 60, PageLanguages, l.font, true), l.language});

  // Texts and layout are set up first, and then the window starts closed.
  refreshTexts();
  close();
}

OptionsWindow::~OptionsWindow() {
  owner.removeFromLayers(panel.get());
  // Removes every entry from the drawing layers before the unique pointers in entries free them.
  for (Entry& e : entries) owner.removeFromLayers(e.text.get());
}

void OptionsWindow::refreshTexts() {
  for (Entry& e : entries) {
    e.text->refreshFont();
    // Entries with an empty key keep their fixed text, such as "720p" or "+".
    if (!e.key.empty()) e.text->setText(translate(e.key));
  }
  for (auto& row : keyRows) {
    row->refreshFont();
    row->setText(translate(row->key));
    // Key rows get their label fitted with true here; step fits them again without the argument.
    row->fitLabel(true);
  }
  // The three window type entries get slightly smaller letters in Japanese.
  unsigned typeSize = currentLanguage == "japanese" ? 45 : 50;
  for (ClickableText* t : {windowed, borderless, fullscreen}) t->setCharacterSize(typeSize);
  refreshVolumeEntries();
  layoutRows();
  // A page that is open redraws its title in the new language.
  if (page_ != PageNone) showPage(titleKey_);
}

void OptionsWindow::layoutRows() {
  // Right-aligned entries end 63 units before the panel's right edge; entries placed by leftOf end
  // 25 units before the entry on their right, so each row is laid out from right to left.
  auto rightAligned = [&](ClickableText* t, float y) { t->placeLeftOf(at(kWidth, y), 63.f); };
  auto leftOf = [&](ClickableText* t, ClickableText* other) { t->placeLeftOf(other->label.getPosition(), 25.f); };
  rightAligned(backEntry, 680);
  rightAligned(windowed, 210);
  leftOf(borderless, windowed);
  leftOf(fullscreen, borderless);
  rightAligned(custom, 310);
  leftOf(res540, custom);
  leftOf(res720, res540);
  leftOf(res900, res720);
  leftOf(res1080, res900);
  rightAligned(stretch, 410);
  leftOf(letterbox, stretch);
  // The way to the shortcuts shares its line with "back": a long name shrinks
  // on its baseline until it ends before it.
  const float room = backEntry->label.getPosition().x - 25.f - at(550, 0).x;
  unsigned size = 60;
  keyboardShortcuts->setCharacterSize(size);
  while (size > 36 && keyboardShortcuts->textSize().x > room) keyboardShortcuts->setCharacterSize(size -= 2);
  // Moving down by the size lost keeps the baseline steady: at size 50 the entry sits 10 units
  // lower.
  keyboardShortcuts->setPosition(at(550, kShortcutsEntryY + static_cast<float>(60 - size)));
  sf::Vector2f labelPos = showShortcuts->label.getPosition();
  // The yes and no choices follow their label on the same line, with 25-unit gaps.
  showYes->setPosition(sf::Vector2f(labelPos.x + showShortcuts->textSize().x + 25.f, labelPos.y));
  sf::Vector2f yesPos = showYes->label.getPosition();
  showNo->setPosition(sf::Vector2f(yesPos.x + showYes->textSize().x + 25.f, yesPos.y));
  for (size_t i = 0; i < languageEntries.size(); ++i) {
    ClickableText* t = languageEntries[i].first;
    // Each language name is centred on its column: a 200-wide name in the 300 column starts at x
    // 200.
    t->setPosition(at(kLanguages[i].column - t->textSize().x / 2.f, kLanguages[i].y));
  }
}

void OptionsWindow::refreshVolumeEntries() {
  const auto& a = owner.saveFile.options().audio();
  // The values shown are read from the save each time, so they follow changeVolume and any other
  // change to the save.
  musicValue->setText(std::to_string(a.musicvolume()));
  soundValue->setText(std::to_string(a.soundvolume()));
  musicMinus->setEnabled(volumeCanDecrease(a.musicvolume()));
  musicPlus->setEnabled(volumeCanIncrease(a.musicvolume()));
  soundMinus->setEnabled(volumeCanDecrease(a.soundvolume()));
  soundPlus->setEnabled(volumeCanIncrease(a.soundvolume()));
}

// The panel's visibility decides whether the window counts as open.
bool OptionsWindow::isOpen() const { return !panel->isHidden(); }
bool OptionsWindow::contains(sf::Vector2f point) const { return frame->contains(point); }

void OptionsWindow::hideAll() {
  panel->hide();
  for (Entry& e : entries) e.text->hide();
  for (auto& row : keyRows) row->hide();
  for (auto& icon : shortcutIcons) icon->hide();
}

void OptionsWindow::close() {
  hideAll();
  page_ = PageNone;
}

void OptionsWindow::showEntriesOf(Page p) {
  for (Entry& e : entries)
    if (e.page == p) e.text->show();
}

void OptionsWindow::showPage(const std::string& titleKey) {
  titleKey_ = titleKey;
  canvas.clear(sf::Color::Transparent);
  frame->sprite.setPosition(0.f, 0.f);
  // BlendNone copies the frame, alpha included, onto the cleared canvas; the sprite is put at the
  // origin because the canvas has its own coordinates.
  canvas.draw(frame->sprite, sf::RenderStates(sf::BlendNone));
  sf::Text title;
  if (const sf::Font* f = owner.font(fontFor("Dosis-Bold"))) title.setFont(*f);
  std::string text = translate(titleKey);
  title.setString(sf::String::fromUtf8(text.begin(), text.end()));
  title.setCharacterSize(80);
  title.setFillColor(kPanelTextColor);
  // The title is centred across the panel width and floored to a whole pixel.
  title.setPosition(std::floor((kWidth - title.getLocalBounds().width) / 2.f), 10.f);
  canvas.draw(title);
  canvas.display();
  // The back entry belongs to no page and shows on every page through this call.
  backEntry->show();
  panel->show();
}

void OptionsWindow::open() { openMain(); }

void OptionsWindow::openMain() {
  hideAll();
  page_ = PageMain;
  showPage("optionsMenu");
  showEntriesOf(PageMain);
  // The exit-level entry is shown only while a level is being played.
  if (owner.state != SCENE_LEVEL) exitLevel->hide();
}

// setWarning serves as the mark of the current choice: exactly the chosen entry of the row gets
// it.
void OptionsWindow::markChoice(const std::vector<ClickableText*>& row, ClickableText* chosen) {
  for (ClickableText* t : row) t->setWarning(t == chosen);
}

void OptionsWindow::openVideo() {
  hideAll();
  page_ = PageVideo;
  showPage("videoMenu");
  showEntriesOf(PageVideo);
  const auto& w = owner.saveFile.options().window();
  std::vector<ClickableText*> resolutions = {custom, res540, res720, res900, res1080};
  // Fullscreen has no resolution choice, so the entries just shown by showEntriesOf are hidden
  // again.
  if (w.style() == WindowOptions::WINDOW_FULLSCREEN)
    for (ClickableText* t : resolutions) t->hide();
  ClickableText* style = w.style() == WindowOptions::WINDOW_FULLSCREEN   ? fullscreen
                         : w.style() == WindowOptions::WINDOW_BORDERLESS ? borderless
                                                                         : windowed;
  markChoice({windowed, borderless, fullscreen}, style);
  std::string res = resolutionEntryFor(w.x(), w.y());
  ClickableText* marked = res == "1080p" ? res1080 : res == "900p" ? res900 : res == "720p" ? res720
                        : res == "540p"  ? res540  : custom;
  markChoice(resolutions, marked);
  markChoice({stretch, letterbox}, w.display() == WindowOptions::DISPLAY_STRETCHED ? stretch : letterbox);
}

void OptionsWindow::openAudio() {
  hideAll();
  page_ = PageAudio;
  showPage("audioMenu");
  showEntriesOf(PageAudio);
  refreshVolumeEntries();
}

void OptionsWindow::openControls() {
  hideAll();
  page_ = PageControls;
  showPage("controlsMenu");
  for (auto& row : keyRows) row->show();
  // The prompt starts hidden when the page opens; a row click shows it again.
  prompt->hide();
  // The entry to the shortcuts page exists only for the keyboard.
  if (controllerKind == 0) keyboardShortcuts->show();
  // step then hides or shows the keyboard-only rows for the device in use.
  step();
}

void OptionsWindow::openShortcuts() {
  hideAll();
  page_ = PageShortcuts;
  showPage("shortcutsMenu");
  showEntriesOf(PageShortcuts);
  for (auto& icon : shortcutIcons) icon->show();
  markChoice({showYes, showNo}, owner.saveFile.options().showshortcuts() ? showYes : showNo);
  refreshShortcutPictures();
}

void OptionsWindow::openLanguages() {
  hideAll();
  page_ = PageLanguages;
  showPage("languagesMenu");
  showEntriesOf(PageLanguages);
  const std::string& saved = owner.saveFile.options().language();
  // The saved language is marked, not currentLanguage.
  for (auto& l : languageEntries) l.first->setWarning(l.second == saved);
}

void OptionsWindow::handleClick(sf::Vector2f point) {
  // A copy of the saved window settings. The changes below go into the locals, and the end
  // compares them against this copy before anything is written.
  const auto saved = owner.saveFile.options().window();
  auto style = saved.style();
  int width = saved.x(), height = saved.y();
  auto display = saved.display();
  auto hit = [&](ClickableText* t) { return t->hitTest(point); };

  // Resolution entries are hidden in fullscreen, so clicks on their place are ignored in that
  // style.
  if (saved.style() != WindowOptions::WINDOW_FULLSCREEN && hit(res1080)) {
    width = 1920, height = 1080;
  } else if (saved.style() != WindowOptions::WINDOW_FULLSCREEN && hit(res900)) {
    width = 1600, height = 900;
  } else if (saved.style() != WindowOptions::WINDOW_FULLSCREEN && hit(res720)) {
    width = 1280, height = 720;
  } else if (saved.style() != WindowOptions::WINDOW_FULLSCREEN && hit(res540)) {
    width = 960, height = 540;
  } else if (hit(video)) {
    openVideo();
  } else if (hit(audio)) {
    openAudio();
  } else if (hit(controls)) {
    openControls();
  } else if (hit(languages)) {
    openLanguages();
  } else if (hit(exitLevel)) {
    // Returns at once, because no member of this window may be touched after leaveLevel.
    owner.leaveLevel();  // destroys the level and this window with it
    return;
  } else if (hit(backEntry)) {
    back();
  } else if (hit(musicMinus)) {
    changeVolume(-10, 0);
  } else if (hit(musicPlus)) {
    changeVolume(10, 0);
  } else if (hit(soundMinus)) {
    changeVolume(0, -10);
  } else if (hit(soundPlus)) {
    changeVolume(0, 10);
  } else if (hit(fullscreen)) {
    style = WindowOptions::WINDOW_FULLSCREEN;
  } else if (hit(windowed)) {
    style = WindowOptions::WINDOW_WINDOWED;
  } else if (hit(borderless)) {
    style = WindowOptions::WINDOW_BORDERLESS;
  } else if (hit(letterbox)) {
    display = WindowOptions::DISPLAY_LETTERBOX;
  } else if (hit(stretch)) {
    display = WindowOptions::DISPLAY_STRETCHED;
  } else if (hit(keyboardShortcuts)) {
    openShortcuts();
  } else {
    // Key rows and shortcut pictures are not entries and have no hit test of their own, so clicks
    // on them are matched here by page.
    bool rowHit = false;
    if (page_ == PageControls) {
      for (auto& row : keyRows)
        if (row->hitTest(point)) {
          // The row records the action waiting for a key, and takeInput later binds that action to
          // the next input.
          pendingAction = row->beginRebind(*prompt);
          rowHit = true;
          break;
        }
    } else if (page_ == PageShortcuts) {
      for (auto& icon : shortcutIcons)
        if (icon->contains(point)) {
          pendingAction = icon->beginRebind(*prompt);
          rowHit = true;
          break;
        }
    }
    // A rebind started, so nothing else is tried for this click.
    if (rowHit) return;
    if (hit(showYes) || hit(showNo)) {
      // The setting is saved at once, and the marks are updated in place without reopening the
      // page.
      bool yes = hit(showYes);
      owner.saveFile.mutable_options()->set_showshortcuts(yes);
      markChoice({showYes, showNo}, yes ? showYes : showNo);
      owner.save();
    } else {
      for (auto& l : languageEntries)
        if (hit(l.first)) {
          changeLanguage(l.second);
          break;
        }
    }
  }

  // Only clicks that change the window style, size or display mode get past this point; page
  // changes and volume clicks leave all four equal to the save.
  if (style == saved.style() && width == saved.x() && height == saved.y() && display == saved.display()) return;
  auto* w = owner.saveFile.mutable_options()->mutable_window();
  w->set_style(style);
  // A borderless window never ends up larger than the desktop; see borderlessSize.
  if (style == WindowOptions::WINDOW_BORDERLESS) {
    sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    WindowSize size = borderlessSize({width, height}, {static_cast<int>(desktop.width), static_cast<int>(desktop.height)});
    width = size.width;
    height = size.height;
  }
  w->set_x(width);
  w->set_y(height);
  w->set_display(display);
  owner.save();
  // The video page reopens so its marks follow the new settings, and then the window is rebuilt
  // with them.
  openVideo();
  owner.createWindow();
}

void OptionsWindow::changeVolume(int musicDelta, int soundDelta) {
  auto* a = owner.saveFile.mutable_options()->mutable_audio();
  // The new volume is stored as it is, with no clamp here; the minus and plus entries are disabled
  // by refreshVolumeEntries when no further step is allowed.
  a->set_musicvolume(a->musicvolume() + musicDelta);
  float music = static_cast<float>(a->musicvolume());
  if (owner.state == SCENE_LEVEL && owner.levelScene)
    owner.levelScene->musicVolumeChanged(music);
  else
    owner.menuMusic.setVolume(music * 0.5f);
  a->set_soundvolume(a->soundvolume() + soundDelta);
  refreshVolumeEntries();
  owner.applySoundVolumes();
  owner.save();
}

void OptionsWindow::changeLanguage(const std::string& language) {
  owner.saveFile.mutable_options()->set_language(language);
  currentLanguage = language;
  owner.save();
  refreshTexts();
  // A scene's language handler may switch scenes and destroy this window; the switch counter shows
  // whether that happened, and if so nothing more is done here.
  uint64_t switches = owner.sceneSwitches();
  if (owner.state == SCENE_MAIN_MENU && owner.mainMenu) owner.mainMenu->refreshTexts();
  if (owner.state == SCENE_LEVEL && owner.levelScene) owner.levelScene->languageChanged();
  if (owner.sceneSwitches() != switches) return;
  openLanguages();
}

bool OptionsWindow::back() {
  // Sub-pages go back to the main page and the shortcuts page goes back to controls. From the main
  // page, back closes the window and returns false.
  if (page_ == PageVideo || page_ == PageAudio || page_ == PageControls || page_ == PageLanguages) {
    openMain();
    return true;
  }
  if (page_ == PageShortcuts) {
    openControls();
    return true;
  }
  close();
  return false;
}

void OptionsWindow::refreshShortcutPictures() {
  for (size_t i = 0; i < shortcutIcons.size(); ++i) {
    ShortcutIcon& icon = *shortcutIcons[i];
    icon.shortcutIcon->refresh();
    std::string name = kIcons[i].texture;
    int level = levelShowingShortcut(name);
    // A picture tied to a level appears only when that level exists in the save and is finished:
    // selectIf needs level 10 finished. Otherwise it shows selectEmpty.
    bool shown = level < 0 || (level < owner.saveFile.level_size() && owner.saveFile.level(level).isfinished());
    icon.changeTexture(shown ? name : "selectEmpty");
  }
}

void OptionsWindow::step() {
  if (page_ == PageControls) {
    // The first row, the confirm action, is marked only while the keyboard is in use.
    keyRows[0]->setWarning(controllerKind == 0);
    for (auto& row : keyRows) {
      row->shortcutIcon->refresh();
      row->fitLabel();
    }
    if (controllerKind == 0)
      keyboardShortcuts->show();
    else
      keyboardShortcuts->hide();
    // Pads have no edit actions: their rows show with the keyboard only.
    for (auto& row : keyRows) {
      if (!keyboardOnly(row->shortcutIcon->action)) continue;
      if (controllerKind != 0) {
        row->hide();
      } else if (row->isHidden()) {
        row->show();
        // A row shown again while its own action waits for a key keeps its icon hidden.
        if (pendingAction == row->shortcutIcon->action) row->shortcutIcon->hide();
      }
    }
  } else if (page_ == PageShortcuts) {
    // The shortcuts page is for the keyboard only, so a pad in use sends the player back to the
    // controls page.
    if (controllerKind != 0) {
      back();
      return;
    }
    refreshShortcutPictures();
  }
}

void OptionsWindow::drawIcons() {
  // These icons are not on the drawing layers, so they are drawn here, and only when visible.
  for (auto& row : keyRows)
    if (row->shortcutIcon->isVisible()) row->shortcutIcon->draw();
  for (auto& icon : shortcutIcons) {
    if (icon->isVisible()) icon->draw();
    if (icon->shortcutIcon->isVisible()) icon->shortcutIcon->draw();
  }
}

void OptionsWindow::hover(sf::Vector2f point) {
  for (Entry& e : entries) {
    if (e.text->hitTest(point))
      e.text->hover(point);
    else
      e.text->unhover();
  }
  if (page_ == PageShortcuts)
    for (auto& icon : shortcutIcons) {
      if (icon->contains(point))
        icon->hover();
      else
        icon->unhover();
    }
}

void OptionsWindow::takeInput(int code) {
  // Binds the input code to the action recorded when the row was clicked.
  rebind(*owner.saveFile.mutable_options(), code, pendingAction);
  for (auto& row : keyRows) {
    row->shortcutIcon->refresh();
    // Icons come back only on the page they belong to.
    if (page_ == PageControls) row->shortcutIcon->show();
  }
  for (auto& icon : shortcutIcons) {
    icon->shortcutIcon->refresh();
    if (page_ == PageShortcuts) icon->shortcutIcon->show();
  }
  // -1 means no rebind is waiting.
  pendingAction = -1;
  prompt->hide();
  owner.save();
  step();
}
