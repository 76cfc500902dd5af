#pragma once
// The options dialog: a main page and five sub-pages (video, audio, controls,
// keyboard shortcuts, languages). Every change goes into the save data's
// options and is saved at once.

#include <SFML/Graphics/RenderTexture.hpp>
#include <memory>
#include <string>
#include <vector>

#include "frame/asset.hpp"

class Game;
class CustomWindow;
class ClickableText;
class KeyText;
class ShortcutIcon;

class OptionsWindow {
 public:
  enum Page { PageNone, PageMain, PageVideo, PageAudio, PageControls, PageShortcuts, PageLanguages };

  explicit OptionsWindow(Game& owner);
  ~OptionsWindow();

  void open();
  void close();
  bool isOpen() const;
  bool contains(sf::Vector2f point) const;
  void handleClick(sf::Vector2f point);
  bool back();
  void step();
  void hover(sf::Vector2f point);
  bool isWaitingForInput() const { return pendingAction != -1; }
  void takeInput(int code);
  void refreshTexts();
  // Draws the shown pictures of the controls and shortcuts pages and their
  // key pictures (the drawing of layer 13 covers them in a level).
  void drawIcons();
  Page page() const { return page_; }

  Game& owner;
  std::unique_ptr<CustomWindow> frame;
  sf::RenderTexture canvas;
  std::unique_ptr<Asset> panel;
  int pendingAction = -1;

  struct Entry {
    std::unique_ptr<ClickableText> text;
    std::string key;  // translated key; empty for texts shown as they stand
    Page page;
  };
  std::vector<Entry> entries;
  std::vector<std::unique_ptr<KeyText>> keyRows;
  std::vector<std::unique_ptr<ShortcutIcon>> shortcutIcons;

  // Entries the rules refer to.
  ClickableText *video, *audio, *controls, *languages, *exitLevel, *backEntry;
  ClickableText *windowTypeLabel, *windowed, *borderless, *fullscreen;
  ClickableText *resolutionLabel, *custom, *res540, *res720, *res900, *res1080;
  ClickableText *displayLabel, *stretch, *letterbox;
  ClickableText *musicLabel, *musicMinus, *musicPlus, *musicValue;
  ClickableText *soundLabel, *soundMinus, *soundPlus, *soundValue;
  ClickableText *keyboardShortcuts, *prompt;
  ClickableText *shortcutMonsters, *shortcutConfig, *shortcutDelete, *showShortcuts, *showYes, *showNo;
  std::vector<std::pair<ClickableText*, std::string>> languageEntries;  // entry, language name

 private:
  ClickableText* add(const std::string& key, const std::string& shown, sf::Vector2f at, unsigned size, Page page,
                     const std::string& font = "Dosis-Bold", bool fixedFont = false);
  void showPage(const std::string& titleKey);
  void hideAll();
  void showEntriesOf(Page p);
  void openMain();
  void openVideo();
  void openAudio();
  void openControls();
  void openShortcuts();
  void openLanguages();
  void changeVolume(int musicDelta, int soundDelta);
  void changeLanguage(const std::string& language);
  void markChoice(const std::vector<ClickableText*>& row, ClickableText* chosen);
  void layoutRows();
  void refreshVolumeEntries();
  void refreshShortcutPictures();
  sf::Vector2f at(float x, float y) const;

  Page page_ = PageNone;
  std::string titleKey_;
};
