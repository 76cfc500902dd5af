// The options menu: its rules, its pages and what it saves.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame_test_support.hpp"
#include "localization/translation_table.hpp"
#include "menus/clickable_text.hpp"
#include "menus/input_bindings.hpp"
#include "menus/key_text.hpp"
#include "menus/options_rules.hpp"
#include "menus/options_window.hpp"
#include "persistence/default_bindings.hpp"
#include "persistence/input_combination.hpp"

namespace {
using WindowOptions = SaveFile::Options::Window;

// A windowed 1280 x 720 game at music 100 and sound 50, with default bindings and 42 level
// entries, in the main-menu state; each test starts with a closed OptionsWindow.
struct OptionsTest : ::testing::Test {
  TempWorkingDir dir;
  Game game{Game::Bare{}};
  std::unique_ptr<OptionsWindow> window;
  OptionsTest() {
    loadTestFonts(game);
    auto* o = game.saveFile.mutable_options();
    o->mutable_window()->set_style(WindowOptions::WINDOW_WINDOWED);
    o->mutable_window()->set_x(1280);
    o->mutable_window()->set_y(720);
    o->mutable_audio()->set_musicvolume(100);
    o->mutable_audio()->set_soundvolume(50);
    o->set_language("english");
    addDefaultBindings(*o);
    for (int i = 0; i < 42; ++i) game.saveFile.add_level();
    game.state = SCENE_MAIN_MENU;
    window = std::make_unique<OptionsWindow>(game);
  }
  // currentLanguage and controllerKind are globals the tests change; both go back to English and
  // to kind 0.
  ~OptionsTest() override {
    currentLanguage = "english";
    controllerKind = 0;
  }
  // A point inside an entry's text.
  static sf::Vector2f on(const ClickableText* t) {
    // The point lies half the text's width across and three quarters of its height down from the
    // label position.
    sf::Vector2f p = t->label.getPosition();
    sf::Vector2f s = t->textSize();
    return {p.x + s.x / 2.f, p.y + s.y * 0.75f};
  }
  // Clicks land where the entry's text is drawn.
  void click(const ClickableText* t) { window->handleClick(on(t)); }
};
}  // namespace

TEST(OptionsRules, SizesMarkTheirResolutionAndEveryOtherSizeIsCustom) {
  // Only the four exact sizes shown here name an entry.
  EXPECT_EQ(resolutionEntryFor(1920, 1080), "1080p");
  EXPECT_EQ(resolutionEntryFor(1600, 900), "900p");
  EXPECT_EQ(resolutionEntryFor(1280, 720), "720p");
  EXPECT_EQ(resolutionEntryFor(960, 540), "540p");
  EXPECT_EQ(resolutionEntryFor(1366, 768), "custom");
  // Swapping width and height does not give 1080p.
  EXPECT_EQ(resolutionEntryFor(1080, 1920), "custom");
}

TEST(OptionsRules, ABorderlessWindowNeverExceedsTheDesktop) {
  // The first size is the window and the second the desktop; each side is cut to the desktop's, so
  // 1920 x 1080 on a 1600 x 900 desktop becomes 1600 x 900.
  WindowSize s = borderlessSize({1920, 1080}, {1600, 900});
  EXPECT_EQ(s.width, 1600);
  EXPECT_EQ(s.height, 900);
  // A size already inside the desktop stays as it is.
  s = borderlessSize({1280, 720}, {1600, 900});
  EXPECT_EQ(s.width, 1280);
  s = borderlessSize({1280, 1000}, {1600, 900});  // too high only
  EXPECT_EQ(s.height, 900);
}

TEST(OptionsRules, ShortcutPicturesShowOnceTheLevelBeforeTheirKindIsWon) {
  // selectIn and trash give -1; the others give a level index.
  EXPECT_EQ(levelShowingShortcut("selectIn"), -1);
  EXPECT_EQ(levelShowingShortcut("trash"), -1);
  EXPECT_EQ(levelShowingShortcut("selectFloor"), 0);
  EXPECT_EQ(levelShowingShortcut("selectNb"), 18);
  EXPECT_EQ(levelShowingShortcut("selectMag"), 32);
}

TEST_F(OptionsTest, ItOpensOnItsMainPageAndBackStepsOutOfEachPage) {
  EXPECT_FALSE(window->isOpen());
  // The window starts closed, and open shows the main page with its video entry.
  window->open();
  EXPECT_EQ(window->page(), OptionsWindow::PageMain);
  EXPECT_TRUE(window->video->isVisible());
  EXPECT_FALSE(window->exitLevel->isVisible());  // only inside a level
  click(window->controls);
  EXPECT_EQ(window->page(), OptionsWindow::PageControls);
  EXPECT_FALSE(window->video->isVisible());
  click(window->keyboardShortcuts);
  EXPECT_EQ(window->page(), OptionsWindow::PageShortcuts);
  // back returns true while it steps from a sub-page to its parent, and false on the main page,
  // where it closes the window.
  EXPECT_TRUE(window->back());
  EXPECT_EQ(window->page(), OptionsWindow::PageControls);
  EXPECT_TRUE(window->back());
  EXPECT_EQ(window->page(), OptionsWindow::PageMain);
  EXPECT_FALSE(window->back());
  EXPECT_FALSE(window->isOpen());
}

TEST_F(OptionsTest, TheVideoPageMarksTheSavedValuesAndHidesResolutionsInFullscreen) {
  window->open();
  click(window->video);
  // warning marks the entries that match the save: windowed style, 720p for 1280 x 720, and
  // letterbox.
  EXPECT_TRUE(window->windowed->warning);
  EXPECT_TRUE(window->res720->warning);
  EXPECT_FALSE(window->custom->warning);
  EXPECT_TRUE(window->letterbox->warning);
  // Clicking the marked style does nothing: it is not clickable.
  click(window->windowed);
  EXPECT_EQ(game.saveFile.options().window().style(), WindowOptions::WINDOW_WINDOWED);

  // Changes made to the save directly show only once the video page is entered again, so each
  // change is followed by back and a new click.
  auto* w = game.saveFile.mutable_options()->mutable_window();
  w->set_x(1366);
  w->set_y(768);
  window->back();
  click(window->video);
  EXPECT_TRUE(window->custom->warning);

  // In fullscreen, the resolution entries are hidden and only the label remains.
  w->set_style(WindowOptions::WINDOW_FULLSCREEN);
  window->back();
  click(window->video);
  EXPECT_TRUE(window->fullscreen->warning);
  EXPECT_FALSE(window->res1080->isVisible());
  EXPECT_FALSE(window->custom->isVisible());
  EXPECT_TRUE(window->resolutionLabel->isVisible());
}

TEST_F(OptionsTest, VolumesStepByTenWithinZeroToHundred) {
  window->open();
  click(window->audio);
  // At 100, music plus is disabled.
  EXPECT_FALSE(window->musicPlus->enabled);
  EXPECT_TRUE(window->musicMinus->enabled);
  click(window->musicMinus);
  // One click takes 10 off.
  EXPECT_EQ(game.saveFile.options().audio().musicvolume(), 90);
  EXPECT_TRUE(window->musicPlus->enabled);
  EXPECT_EQ(window->musicValue->label.getString().toAnsiString(), "90");
  EXPECT_FLOAT_EQ(game.menuMusic.getVolume(), 45.f);  // menus play at half volume
  // Five steps of 10 take the sound from 50 to 0.
  for (int i = 0; i < 5; ++i) click(window->soundMinus);
  EXPECT_EQ(game.saveFile.options().audio().soundvolume(), 0);
  EXPECT_FALSE(window->soundMinus->enabled);
  click(window->soundMinus);  // disabled at 0
  EXPECT_EQ(game.saveFile.options().audio().soundvolume(), 0);
}

TEST_F(OptionsTest, ChoosingALanguageStoresItRetranslatesAndMarksIt) {
  window->open();
  click(window->languages);
  // The list is ordered with English first and German third.
  ClickableText* german = window->languageEntries[2].first;
  ClickableText* english = window->languageEntries[0].first;
  EXPECT_TRUE(english->warning);
  // Choosing German saves it, sets the global language and moves the mark, while the languages
  // page stays open.
  click(german);
  EXPECT_EQ(game.saveFile.options().language(), "german");
  EXPECT_EQ(currentLanguage, "german");
  EXPECT_TRUE(german->warning);
  EXPECT_FALSE(english->warning);
  EXPECT_EQ(window->page(), OptionsWindow::PageLanguages);
  // The back entry was retranslated: its text now equals the German translation and not the
  // English word.
  auto utf8 = window->backEntry->label.getString().toUtf8();
  std::string back(utf8.begin(), utf8.end());
  EXPECT_EQ(back, translate("back"));
  EXPECT_NE(back, "Back");
}

TEST_F(OptionsTest, ARowWaitsForAnInputAndTheNewKeySwapsWithTheOldOne) {
  window->open();
  click(window->controls);
  KeyText& start = *window->keyRows[4];
  // Clicking row 4 makes it wait for a new input for action 4: the prompt shows and the row's key
  // picture hides.
  window->handleClick(on(&start));
  EXPECT_EQ(window->pendingAction, 4);
  EXPECT_TRUE(window->prompt->isVisible());
  EXPECT_FALSE(start.shortcutIcon->isVisible());
  window->takeInput(62);  // Backspace
  EXPECT_FALSE(window->isWaitingForInput());
  EXPECT_FALSE(window->prompt->isVisible());
  EXPECT_TRUE(start.shortcutIcon->isVisible());
  // Code 62 now triggers action 4 and code 60 triggers action 2, the two bindings exchanged.
  EXPECT_EQ(lookupAction(*game.saveFile.mutable_options(), 62), 4);
  EXPECT_EQ(lookupAction(*game.saveFile.mutable_options(), 60), 2);
}

TEST_F(OptionsTest, TheConfirmRowIsRedOnTheKeyboardAndPadsLeaveTheShortcutsPage) {
  window->open();
  click(window->controls);
  // On the keyboard, row 0 is marked and the shortcuts entry shows.
  EXPECT_TRUE(window->keyRows[0]->warning);
  EXPECT_TRUE(window->keyboardShortcuts->isVisible());
  click(window->keyboardShortcuts);
  // The switch to kind 2 takes effect at step(): the first step leaves the shortcuts page for the
  // controls page, and the second clears the mark and hides the shortcuts entry.
  controllerKind = 2;
  window->step();
  EXPECT_EQ(window->page(), OptionsWindow::PageControls);
  window->step();
  EXPECT_FALSE(window->keyRows[0]->warning);
  EXPECT_FALSE(window->keyboardShortcuts->isVisible());
}

TEST_F(OptionsTest, ShortcutsCanBeShownOrHiddenAndSaved) {
  window->open();
  click(window->controls);
  click(window->keyboardShortcuts);
  // The fixture's save starts with shortcuts hidden.
  EXPECT_TRUE(window->showNo->warning);
  // Clicking yes writes the option and moves the mark.
  click(window->showYes);
  EXPECT_TRUE(game.saveFile.options().showshortcuts());
  EXPECT_TRUE(window->showYes->warning);
  EXPECT_FALSE(window->showNo->warning);
}

// Every row of the controls page, the way to the shortcuts and "back" stand
// apart inside the window, in every language, with the game's own fonts and
// with the widest bindings: three modifiers on each edit action.
TEST_F(OptionsTest, TheControlsPageHoldsEveryRowApartInEveryLanguage) {
  // Uses the real font files from the build; each name is tried as .ttf then .otf, and a missing
  // font skips the test.
  const std::filesystem::path fonts = std::filesystem::path(ZARBOLT_BINARY_DIR) / "assets" / "fonts";
  for (const std::string& name : kFontNames) {
    std::filesystem::path file = fonts / (name + ".ttf");
    if (!std::filesystem::exists(file)) file = fonts / (name + ".otf");
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "the generated fonts are not there yet";
    game.catalogue().loadFont(name, file.string());
  }
  auto* options = game.saveFile.mutable_options();
  struct Binding {
    const char* name;
    int modifiers;
  };
  // The first pass keeps the defaults. The second gives action Undo + n the code 3 + n (A for
  // Undo) under all three modifiers, the widest key pictures; that rebinding stays for every later
  // language.
  for (const Binding& binding : {Binding{"default keys", 0}, Binding{"three modifiers", kComboControl | kComboShift | kComboAlt}}) {
    if (binding.modifiers)
      for (int action = input_action::Undo; action <= input_action::Paste; ++action)
        rebind(*options, combinationCode(binding.modifiers, 3 + action - input_action::Undo), action);
    for (const char* language : {"english", "french", "german", "russian", "brazilian", "schinese", "japanese"}) {
      SCOPED_TRACE(std::string(language) + ", " + binding.name);
      currentLanguage = language;
      // refreshTexts rebuilds the texts in the new language before the page is opened again.
      window->refreshTexts();
      window->open();
      click(window->controls);
      std::vector<std::pair<std::string, sf::FloatRect>> boxes;
      for (auto& row : window->keyRows) {
        ASSERT_TRUE(row->isVisible()) << row->key;
        boxes.push_back({row->key, row->label.getGlobalBounds()});
        // The key box is widened on its left by modifiersWidth(), so the check covers the
        // modifiers as well as the sprite.
        sf::FloatRect keys = row->shortcutIcon->getSprite().getGlobalBounds();
        float reach = row->shortcutIcon->modifiersWidth();
        boxes.push_back({row->key + " keys", {keys.left - reach, keys.top, keys.width + reach, keys.height}});
      }
      boxes.push_back({"keyboardShortcuts", window->keyboardShortcuts->label.getGlobalBounds()});
      boxes.push_back({"back", window->backEntry->label.getGlobalBounds()});
      // Inside the window's border, below its title.
      const sf::FloatRect inside(360.f + 30.f, 140.f + 110.f, 1200.f - 60.f, 800.f - 140.f);
      // Each box must sit inside and meet no later box; checking only j > i covers every pair
      // once.
      for (size_t i = 0; i < boxes.size(); ++i) {
        const sf::FloatRect& a = boxes[i].second;
        EXPECT_TRUE(a.left >= inside.left && a.top >= inside.top && a.left + a.width <= inside.left + inside.width &&
                    a.top + a.height <= inside.top + inside.height)
            << boxes[i].first << " at " << a.left << ", " << a.top << " (" << a.width << " x " << a.height << ")";
        for (size_t j = i + 1; j < boxes.size(); ++j)
          EXPECT_FALSE(a.intersects(boxes[j].second)) << boxes[i].first << " overlaps " << boxes[j].first;
      }
      // The rows must not fit by shrinking below size 36.
      for (auto& row : window->keyRows) EXPECT_GE(row->label.getCharacterSize(), 36u) << row->key;
      // Closing lets the next pass open the window again from its main page.
      window->close();
    }
  }
}

TEST_F(OptionsTest, TheEditRowsRebindKeysAndCombinationsAndShowWithTheKeyboardOnly) {
  window->open();
  click(window->controls);
  // The undo row is found by the action its key picture shows, not by index.
  KeyText* undo = nullptr;
  for (auto& row : window->keyRows)
    if (row->shortcutIcon->action == input_action::Undo) undo = row.get();
  ASSERT_NE(undo, nullptr);
  // In English its key translates to "Undo:".
  EXPECT_EQ(translate(undo->key), "Undo:");
  ASSERT_TRUE(undo->isVisible());
  struct Case {
    const char* name;
    int code;
  };
  // Letters start at code 3, so U is 20 + 3 = 23.
  const int u = 'U' - 'A' + 3;
  for (const Case& c : {Case{"a key alone", u}, Case{"a combination", combinationCode(kComboControl | kComboAlt, u)}}) {
    SCOPED_TRACE(c.name);
    // Each case clicks the row again; the second case rebinds the same action to Ctrl+Alt+U.
    window->handleClick(on(undo));
    EXPECT_EQ(window->pendingAction, input_action::Undo);
    EXPECT_FALSE(undo->shortcutIcon->isVisible());
    window->step();  // a waiting row keeps its prompt
    EXPECT_FALSE(undo->shortcutIcon->isVisible());
    // A lone key and a combination are bound the same way.
    window->takeInput(c.code);
    EXPECT_EQ(lookupAction(*game.saveFile.mutable_options(), c.code), input_action::Undo);
    EXPECT_TRUE(undo->shortcutIcon->isVisible());
  }
  // With kind 2, the edit row and its picture hide while row 4 stays; back on kind 0, both show
  // again at the next step.
  controllerKind = 2;
  window->step();
  EXPECT_FALSE(undo->isVisible());
  EXPECT_FALSE(undo->shortcutIcon->isVisible());
  EXPECT_TRUE(window->keyRows[4]->isVisible());
  controllerKind = 0;
  window->step();
  EXPECT_TRUE(undo->isVisible());
  EXPECT_TRUE(undo->shortcutIcon->isVisible());
}
