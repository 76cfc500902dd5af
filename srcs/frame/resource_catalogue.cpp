/*
 * Lists every picture, sheet, font and sound by name and maps each name to its path under the data
 * folder. ResourceCatalogue owns the loaded textures, fonts and sounds in maps keyed by name. When
 * a lender is set, lookups and added textures go to the lender instead. Without an audio device,
 * each sound becomes a silent voice that playSound skips. loadPicturesAndFonts stops at the first
 * file that fails and returns its path; an empty string means everything loaded.
 */
#include "frame/resource_catalogue.hpp"

#include "frame/sound_device.hpp"
#include "localization/translation_table.hpp"
#include "persistence/game_folders.hpp"

// These pictures load first; "menu" and "mouse" are monster sheets, as firstPicturePath shows.
const std::vector<std::string> kFirstPictures = {"mainMenuBG", "mainMenuMonsters", "mainMenuTitle",
                                                 "controllerKeyboard", "menu", "mouse"};

const std::vector<std::string> kPictureNames = {
    "background-1F", "background-2F", "background-3F", "background-4F", "background-B1F", "background-B2F",
    "background-B3F", "tiles-1F", "tiles-2F", "tiles-3F", "tiles-4F", "tiles-B1F", "tiles-B2F", "tiles-B3F",
    "tiles-shadow", "selectDirection", "customWindow", "controllerXbox360", "controllerXboxOne",
    "controllerSteam", "controllerSwitch", "controllerPS4", "selectGrid", "selectIn", "selectOut", "selectMath",
    "selectPop", "selectDup", "selectNb", "selectJump", "selectSwap", "selectComp", "selectIf", "selectMag",
    "selectFloor", "selectCursor", "selectTower", "selectStack", "selectEmpty", "selectDirectionUp",
    "selectDirectionLeft", "selectDirectionDown", "selectDirectionRight", "can", "canScoreBoard", "scoreBoard",
    "magX", "magY", "levelMenuLight", "levelMenuDark", "levelMenuLevels", "levelMenuFog", "victoryScreen"};

const std::vector<std::string> kMonsterSheetNames = {
    "cursor", "cursorBack", "direction", "directionSign", "pop", "dup", "math", "mathSign", "nb", "nbDigit",
    "in", "out", "jump", "trash", "swap", "comp", "if", "mag", "magForm", "floor", "floorDir",
    "floorBackground", "arrowsMulti", "reset", "slot", "launch", "step", "speed", "help", "replay",
    "keepEditing", "nextLevel", "saveGif", "levelMenuArrow", "levelMenuButton", "selectGridArrow", "portal", "tower",
    "stack", "final", "undo", "redo"};

const std::vector<std::string> kFontNames = {"Dosis-Bold", "Oswald-Bold", "Kalam-Regular",
                                             "NotoSans-Bold", "NotoSansSC-Bold", "NotoSansJP-Bold"};

const std::vector<std::string> kSoundNames = {
    "in-out", "jump-eat", "jump-spit", "dup-spread", "dup-clap", "dup-reveal", "if-eat", "if-show", "pop",
    "pop-bark", "math", "nb-take", "nb-give", "swap", "comp", "mag", "floor-open", "floor-close", "tower",
    "stack", "final-happy", "final-unhappy", "button", "trash", "reset"};

std::string firstPicturePath(const std::string& name) {
  if (name == "menu" || name == "mouse") return monsterSheetPath(name);
  return picturePath(name);
}
std::string picturePath(const std::string& name) { return dataPath("assets/imgs/" + name + ".png"); }
std::string monsterSheetPath(const std::string& name) { return dataPath("assets/imgs/monsters/" + name + ".png"); }
std::string fontPath(const std::string& name) {
  // The two Chinese and Japanese fonts are .otf files; all other fonts are .ttf.
  bool openType = name == "NotoSansSC-Bold" || name == "NotoSansJP-Bold";
  return dataPath("assets/fonts/" + name + (openType ? ".otf" : ".ttf"));
}
std::string soundPath(const std::string& name) { return dataPath("assets/sounds/" + name + ".ogg"); }

// Under "japanese", fontFor("Dosis-Bold") gives "NotoSansJP-Bold"; languages other than the three
// listed keep the font they asked for.
std::string fontFor(const std::string& name) {
  const std::string& language = currentLanguage;
  if (language == "schinese") return "NotoSansSC-Bold";
  if (language == "japanese") return "NotoSansJP-Bold";
  if (language == "russian") return "NotoSans-Bold";
  return name;
}

// A scale of 0.3 gives 0.5 and 0.1 gives 0.25. Exactly 0.2 fits neither test and stays 0.2, and
// 0.8 stays 0.8.
float soundVolumeFactor(float scale) {
  if (scale > 0.2f && scale < 0.5f) return 0.5f;
  if (scale < 0.2f) return 0.25f;
  return scale;
}

// Fonts load first, then monster sheets, then pictures; sounds are not loaded here.
std::string loadPicturesAndFonts(ResourceCatalogue& catalogue) {
  for (const std::string& name : kFontNames)
    if (!catalogue.loadFont(name, fontPath(name))) return fontPath(name);
  for (const std::string& name : kMonsterSheetNames)
    if (!catalogue.loadTexture(name, monsterSheetPath(name))) return monsterSheetPath(name);
  for (const std::string& name : kPictureNames)
    if (!catalogue.loadTexture(name, picturePath(name))) return picturePath(name);
  return {};
}

ResourceCatalogue::~ResourceCatalogue() { clear(); }

const sf::Texture* ResourceCatalogue::texture(const std::string& name) {
  if (lender_) return lender_->texture(name);
  // operator[] adds an empty entry for an unknown name, so a missing texture comes back as
  // nullptr.
  return textures_[name].get();
}
const sf::Font* ResourceCatalogue::font(const std::string& name) {
  if (lender_) return lender_->font(name);
  return fonts_[name].get();
}
// An unknown name gets an empty voice, which playSound then skips.
SoundVoice& ResourceCatalogue::voice(const std::string& name) { return sounds_[name]; }

bool ResourceCatalogue::loadTexture(const std::string& name, const std::string& path) {
  auto t = std::make_unique<sf::Texture>();
  if (!t->loadFromFile(path)) return false;
  t->setSmooth(true);
  t->setRepeated(false);
  // A successful load replaces any earlier texture of that name; a failed load leaves the old one
  // in place.
  textures_[name] = std::move(t);
  return true;
}

bool ResourceCatalogue::loadFont(const std::string& name, const std::string& path) {
  auto f = std::make_unique<sf::Font>();
  if (!f->loadFromFile(path)) return false;
  fonts_[name] = std::move(f);
  return true;
}

bool ResourceCatalogue::loadSound(const std::string& name, const std::string& path) {
  if (!soundDeviceAvailable()) {
    sf::InputSoundFile file;
    if (!file.openFromFile(path)) return false;
    // The file is still checked, so a missing sound fails the same way with or without a device.
    sounds_[name];  // a silent voice
    return true;
  }
  auto b = std::make_unique<sf::SoundBuffer>();
  if (!b->loadFromFile(path)) return false;
  SoundVoice& v = sounds_[name];
  // The sound is detached before its old buffer is replaced and destroyed.
  if (v.sound) v.sound->resetBuffer();
  v.buffer = std::move(b);
  if (!v.sound) v.sound = std::make_unique<sf::Sound>();
  v.sound->setBuffer(*v.buffer);
  return true;
}

void ResourceCatalogue::addTexture(const std::string& name, std::unique_ptr<sf::Texture> t) {
  // A picture made while borrowing goes where it will be looked up: to the
  // lender, which keeps it for the next time (a can's number, made once).
  if (lender_) {
    lender_->addTexture(name, std::move(t));
    return;
  }
  textures_[name] = std::move(t);
}

void ResourceCatalogue::playSound(const std::string& name) {
  SoundVoice& v = voice(name);
  if (!v.buffer || !v.sound) return;  // a silent voice
  // Stopping first makes a repeated call start the sound again from the beginning.
  v.sound->stop();
  v.sound->play();
}

void ResourceCatalogue::stopSound(const std::string& name) {
  SoundVoice& v = voice(name);
  if (v.sound) v.sound->stop();
}

void ResourceCatalogue::applySoundVolumes(int soundVolume, float scale) {
  // A sound volume of 100 at scale 0.3 gives 100 × 0.25 × 0.5 = 12.5.
  float volume = static_cast<float>(soundVolume) * 0.25f * soundVolumeFactor(scale);
  for (auto& entry : sounds_)
    if (entry.second.sound) entry.second.sound->setVolume(volume);
}

void ResourceCatalogue::clear() {
  // Each sound is stopped and detached before the maps free the buffers it uses.
  for (auto& entry : sounds_) {
    if (!entry.second.sound) continue;
    entry.second.sound->stop();
    entry.second.sound->resetBuffer();
  }
  sounds_.clear();
  fonts_.clear();
  textures_.clear();
}
