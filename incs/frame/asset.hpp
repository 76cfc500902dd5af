#pragma once
// Everything drawn as an image: one sprite cut from a catalogue texture, with
// a position, a scale and flags for visibility, mirroring and updating.

#include <SFML/Graphics.hpp>
#include <cstdint>
#include <string>

class Game;

class Asset {
 public:
  Asset(Game& owner, const std::string& textureName, sf::Vector2i frameSize, sf::Vector2f position,
        sf::Vector2f scale = {1.f, 1.f});
  virtual ~Asset();
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  virtual void setAlpha(int a);
  virtual void hide();
  virtual void show();
  virtual void draw();
  // Only monsters animate; plain assets stay frozen and are never updated.
  virtual void update(int64_t /*stepMicroseconds*/) {}

  void setTexture(const std::string& name, sf::Vector2i frameSize);
  void changeTexture(const std::string& name);
  void useTexture(const sf::Texture& texture);
  void move(sf::Vector2f offset);
  void setPosition(sf::Vector2f p);
  void resetPosition();
  void flip() { flipped = true; }
  void unflip() { flipped = false; }
  bool isFlipped() const { return flipped; }
  bool isVisible() const { return !hidden; }
  bool isHidden() const { return hidden; }
  bool isFrozen() const { return frozen; }
  void cropBottom(int cut, int row);
  void showBottom(int visible, int row);
  sf::Sprite& getSprite() { return sprite; }
  const sf::Sprite& getSprite() const { return sprite; }
  // A picture that covers what lies under it is drawn without blending while
  // fully opaque: the software rasterizer then skips reading the target.
  void setOpaque(bool value) { opaque = value; }

  Game& owner;
  std::string textureName;
  const sf::Texture* texture = nullptr;
  sf::Sprite sprite;
  sf::Vector2i frameOrigin{0, 0};
  sf::Vector2i frameSize{0, 0};
  sf::Vector2f basePosition;
  sf::Vector2f position;
  sf::Vector2f scale{1.f, 1.f};
  bool flipped = false;
  bool hidden = false;
  bool frozen = true;

 protected:
  sf::RenderStates renderStates() const;
  bool opaque = false;
};
