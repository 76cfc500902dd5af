#pragma once
// The game's pictures, fonts and sound effects, loaded once and looked up by
// short name. Lookups never fail: an unknown name is remembered with nothing
// behind it, so it draws nothing or plays nothing.

#include <SFML/Audio.hpp>
#include <SFML/Graphics.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The file lists, in loading order.
extern const std::vector<std::string> kFirstPictures;    // shown before the progress bar
extern const std::vector<std::string> kPictureNames;     // assets/imgs/<name>.png
extern const std::vector<std::string> kMonsterSheetNames;  // assets/imgs/monsters/<name>.png
extern const std::vector<std::string> kFontNames;
extern const std::vector<std::string> kSoundNames;
// The pictures and sheets, the undo and redo buttons among them.
constexpr int kLoadingTextureCount = 95;

std::string firstPicturePath(const std::string& name);
std::string picturePath(const std::string& name);
std::string monsterSheetPath(const std::string& name);
std::string fontPath(const std::string& name);
std::string soundPath(const std::string& name);
// The font that holds the glyphs of the current language for a widget's font.
std::string fontFor(const std::string& name);
// Sound voices play at volume x 0.25 x f, f following timeScale.
float soundVolumeFactor(float scale);

// Without a sound device neither exists: the voice is silent.
struct SoundVoice {
  std::unique_ptr<sf::SoundBuffer> buffer;
  std::unique_ptr<sf::Sound> sound;
};

class ResourceCatalogue;
// Loads every font, monster sheet and picture (no sounds) from assets/ of the
// working folder; the path of the first file that cannot be read, else empty.
std::string loadPicturesAndFonts(ResourceCatalogue& catalogue);

class ResourceCatalogue {
 public:
  ~ResourceCatalogue();
  const sf::Texture* texture(const std::string& name);
  const sf::Font* font(const std::string& name);
  SoundVoice& voice(const std::string& name);

  // Each returns false when the file cannot be read (a sound file is checked
  // also when there is no sound device to play it on).
  bool loadTexture(const std::string& name, const std::string& path);
  bool loadFont(const std::string& name, const std::string& path);
  bool loadSound(const std::string& name, const std::string& path);
  // For tests and generated pictures.
  void addTexture(const std::string& name, std::unique_ptr<sf::Texture> t);

  // Pictures and fonts looked up in another catalogue, which must outlive
  // this one (an off-screen run draws with the game's) and keeps the pictures
  // made meanwhile; sounds stay its own.
  void borrowPicturesFrom(ResourceCatalogue* lender) { lender_ = lender; }

  void playSound(const std::string& name);
  void stopSound(const std::string& name);
  void applySoundVolumes(int soundVolume, float scale);
  void clear();

 private:
  std::unordered_map<std::string, std::unique_ptr<sf::Texture>> textures_;
  std::unordered_map<std::string, std::unique_ptr<sf::Font>> fonts_;
  std::unordered_map<std::string, SoundVoice> sounds_;
  ResourceCatalogue* lender_ = nullptr;
};
