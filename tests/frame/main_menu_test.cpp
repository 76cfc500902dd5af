// The main menu once the resources are loaded, the window's view and the
// sound and font rules of the resources.
#include <gtest/gtest.h>

#include "frame/main_menu.hpp"
#include "frame/text_window.hpp"
#include "frame_test_support.hpp"
#include "localization/translation_table.hpp"
#include "menus/clickable_text.hpp"
#include "menus/options_window.hpp"

namespace {
// Each test builds its own MainMenu on this bare game.
struct MainMenuTest : ::testing::Test {
  TempWorkingDir dir;
  Game game{Game::Bare{}};
  MainMenuTest() {
    loadTestFonts(game);
    game.saveFile.mutable_options()->set_language("english");
    // A menu built after the first one: nothing is loaded again.
    game.state = SCENE_MAIN_MENU;
  }
  // currentLanguage is global; resetting it keeps a test that switches to Japanese from leaking
  // into the next one.
  ~MainMenuTest() override { currentLanguage = "english"; }
  // A point inside the entry's text, half its width across and three quarters of its height down
  // from the label position; click() is given this point.
  static sf::Vector2f on(const ClickableText& t) {
    return t.label.getPosition() + sf::Vector2f(t.textSize().x / 2.f, t.textSize().y * 0.75f);
  }
};
}  // namespace

TEST_F(MainMenuTest, EntriesVersionAndLayersOfTheMenu) {
  MainMenu menu(game);
  // Play sits at x 1500 and Exit 450 lower, in the 1920 x 1080 view's coordinates.
  EXPECT_EQ(menu.playEntry->label.getPosition(), sf::Vector2f(1500.f, 400.f));
  EXPECT_EQ(menu.exitEntry->label.getPosition(), sf::Vector2f(1500.f, 850.f));
  EXPECT_EQ(menu.versionLabel->label.getString().toAnsiString(), "v1.01");
  // After construction, layer 1 holds five drawables and layer 0 holds one.
  EXPECT_EQ(game.layer(1).size(), 5u);
  EXPECT_EQ(game.layer(0).size(), 1u);
  EXPECT_FALSE(menu.creditsWindow->pages.empty());
}

TEST_F(MainMenuTest, InJapaneseTheEntriesMoveLeft) {
  currentLanguage = "japanese";
  MainMenu menu(game);
  // Each entry moves 50 to the left of the English x of 1500.
  for (ClickableText* t : {menu.playEntry.get(), menu.optionsEntry.get(), menu.creditsEntry.get(),
                           menu.exitEntry.get()})
    EXPECT_FLOAT_EQ(t->label.getPosition().x, 1450.f);
  EXPECT_EQ(menu.playEntry->label.getString().toAnsiString().empty(), false);
}

TEST_F(MainMenuTest, ClicksWhileTheCreditsAreOpenTurnTheirPagesOnly) {
  MainMenu menu(game);
  // Opening the credits puts their window over the entries.
  menu.click(on(*menu.creditsEntry));
  ASSERT_TRUE(menu.creditsWindow->isOpen());
  menu.click(on(*menu.optionsEntry));  // under the credits: turns the page instead
  EXPECT_FALSE(menu.optionsWindow->isOpen());
  // The first click under the credits completes the current page instead of turning it; only the
  // second click moves to page 1.
  EXPECT_TRUE(menu.creditsWindow->pageComplete);
  menu.click(on(*menu.optionsEntry));
  EXPECT_EQ(menu.creditsWindow->pageIndex, 1);
}

TEST_F(MainMenuTest, TheBackActionClosesTheOptionsBeforeTheGame) {
  MainMenu menu(game);
  menu.click(on(*menu.optionsEntry));
  ASSERT_TRUE(menu.optionsWindow->isOpen());
  // back closes the open options window rather than acting on the game.
  menu.back();
  EXPECT_FALSE(menu.optionsWindow->isOpen());
  menu.click(on(*menu.optionsEntry));
  menu.click({10.f, 10.f});  // a click outside the window closes it
  EXPECT_FALSE(menu.optionsWindow->isOpen());
}

TEST(WindowView, LetterboxBarsKeepTheViewAt16By9AndStretchFillsTheWindow) {
  Game game{Game::Bare{}};
  struct Case {
    unsigned w, h;
    sf::FloatRect viewport;
  };
  // Letterbox keeps 16:9 inside the window. A 1920 x 1200 window is taller, so the 1080-high
  // picture takes 1080 / 1200 = 0.9 of the height with 0.05 above. A 2560 x 1080 window is wider,
  // so the picture takes 1920 / 2560 = 0.75 of the width with 0.125 on the left. A 1280 x 720
  // window is filled exactly.
  for (const Case& c : {Case{1280, 720, {0.f, 0.f, 1.f, 1.f}}, Case{1920, 1200, {0.f, 0.05f, 1.f, 0.9f}},
                        Case{2560, 1080, {0.125f, 0.f, 0.75f, 1.f}}}) {
    game.onResize(c.w, c.h);
    sf::FloatRect v = game.window.getView().getViewport();
    EXPECT_NEAR(v.left, c.viewport.left, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(v.top, c.viewport.top, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(v.width, c.viewport.width, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(v.height, c.viewport.height, 1e-4) << c.w << "x" << c.h;
    // The view keeps the 1920 x 1080 design size whatever the window, and each new size is written
    // into the save's options.
    EXPECT_EQ(game.window.getView().getSize(), sf::Vector2f(1920.f, 1080.f));
    EXPECT_EQ(game.saveFile.options().window().x(), static_cast<int>(c.w));
    EXPECT_EQ(game.saveFile.options().window().y(), static_cast<int>(c.h));
  }
  // With the stretched display, the viewport fills the window at any size.
  game.saveFile.mutable_options()->mutable_window()->set_display(SaveFile::Options::Window::DISPLAY_STRETCHED);
  game.onResize(1920, 1200);
  EXPECT_EQ(game.window.getView().getViewport(), sf::FloatRect(0.f, 0.f, 1.f, 1.f));
}

TEST(Resources, SoundVolumesFollowTheSpeedAndLanguagesPickTheirFonts) {
  // On a base of 25, the factor is 1 at speed 1, 0.5 at speed 0.25 and 0.25 at speed 0.05.
  EXPECT_FLOAT_EQ(100 * 0.25f * soundVolumeFactor(1.f), 25.f);
  EXPECT_FLOAT_EQ(100 * 0.25f * soundVolumeFactor(0.25f), 12.5f);
  EXPECT_FLOAT_EQ(100 * 0.25f * soundVolumeFactor(0.05f), 6.25f);
  struct Case {
    const char* language;
    const char* font;
  };
  // Dosis-Bold is swapped for a Noto face in Japanese, Simplified Chinese and Russian, and kept in
  // German.
  for (const Case& c : {Case{"japanese", "NotoSansJP-Bold"}, Case{"schinese", "NotoSansSC-Bold"},
                        Case{"russian", "NotoSans-Bold"}, Case{"german", "Dosis-Bold"}}) {
    currentLanguage = c.language;
    EXPECT_EQ(fontFor("Dosis-Bold"), c.font) << c.language;
  }
  currentLanguage = "english";
  // Kalam-Regular keeps its own name in English.
  EXPECT_EQ(fontFor("Kalam-Regular"), "Kalam-Regular");
  // The loading count must equal the two name lists together.
  EXPECT_EQ(kPictureNames.size() + kMonsterSheetNames.size(), static_cast<size_t>(kLoadingTextureCount));
}

TEST(Resources, UnknownNamesGiveNothingAndNeverFail) {
  ResourceCatalogue catalogue;
  // Looking up names never loaded gives null pointers, and playing or stopping such a sound does
  // nothing.
  EXPECT_EQ(catalogue.texture("nothing"), nullptr);
  EXPECT_EQ(catalogue.font("nothing"), nullptr);
  catalogue.playSound("nothing");  // a silent voice
  catalogue.stopSound("nothing");
  EXPECT_EQ(catalogue.voice("nothing").buffer, nullptr);
  // A file that cannot be read makes loadTexture return false.
  EXPECT_FALSE(catalogue.loadTexture("broken", "/nonexistent.png"));
}
