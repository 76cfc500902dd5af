#pragma once
// The thirteen instruction monsters of the board and the signs that show
// their attributes. A board monster stands on its cell at the kind's offset;
// the Board updates and draws it, never the Game's layers.

#include <SFML/Graphics/Text.hpp>
#include <memory>

#include "frame/monster.hpp"
#include "play/attribute_rules.hpp"

class Board;
class ItemCan;
class LevelScene;
class MonsterPortal;

// What every instruction monster shares: its cell, its attribute, and a
// companion sign (or decoration) that follows its alpha, visibility and frames.
class InstructionMonster : public Monster {
 public:
  InstructionMonster(Game& game, const std::string& animation, int column, int row, int floorIndex,
                     sf::Vector2f offset, sf::FloatRect hitBoxRect, char symbolChar);
  ~InstructionMonster() override;
  // The script of steps the monster runs when the cursor enters its cell.
  virtual void enter(LevelScene& /*scene*/) {}
  void setAlpha(int a) override;
  void hide() override;
  void show() override;
  void draw() override;
  void update(int64_t stepMicroseconds) override;
  // Shifts the monster and what it carries along when it changes cell.
  virtual void shiftBy(sf::Vector2f offset);
  virtual int attribute() const { return 0; }
  // The character shown on the board for the current attribute.
  char boardChar() const;

 protected:
  void attachCompanion(std::unique_ptr<Monster> sign, int attributeValue);
};

// A sign shows an attribute as the action clip of that number and holds it.
class AttributeSign : public Monster {
 public:
  AttributeSign(Game& game, const std::string& animation, sf::Vector2f position, AttributeSlot slot, int value,
                char representative);
  char changeAttribute(int code) override;
  void showValue(int v);
  int value = 0;
  AttributeSlot slot;
  char representative;
};

class MonsterDirectionSign : public AttributeSign {
 public:
  MonsterDirectionSign(Game& g, sf::Vector2f p, int v) : AttributeSign(g, "directionSign", p, ATTR_DIRECTION, v, '>') {}
};
class MonsterMathSign : public AttributeSign {
 public:
  MonsterMathSign(Game& g, sf::Vector2f p, int v) : AttributeSign(g, "mathSign", p, ATTR_MATH, v, '+') {}
};
class MonsterNbDigit : public AttributeSign {
 public:
  MonsterNbDigit(Game& g, sf::Vector2f p, int v) : AttributeSign(g, "nbDigit", p, ATTR_DIGIT, v, '0') {}
};
class MonsterMagForm : public AttributeSign {
 public:
  MonsterMagForm(Game& g, sf::Vector2f p, int v) : AttributeSign(g, "magForm", p, ATTR_MAG, v, 'p') {}
};
class MonsterFloorForm : public AttributeSign {
 public:
  MonsterFloorForm(Game& g, sf::Vector2f p, int v) : AttributeSign(g, "floorDir", p, ATTR_FLOOR, v, 'h') {}
};

// Kinds whose attribute lives in their companion sign.
class SignedMonster : public InstructionMonster {
 public:
  using InstructionMonster::InstructionMonster;
  int attribute() const override;
};

// In and Out: a sprite with a fading text drawn after it.
class MonsterIn : public InstructionMonster {
 public:
  MonsterIn(Game& game, int column, int row, int floorIndex);
  void enter(LevelScene& scene) override;
  void draw() override;
  void onFrame() override;
  void setText(const std::string& s);
  sf::Text text;
};
class MonsterOut : public InstructionMonster {
 public:
  MonsterOut(Game& game, int column, int row, int floorIndex);
  void enter(LevelScene& scene) override;
  void draw() override;
  void onFrame() override;
  sf::Text text;
};
class MonsterJump : public InstructionMonster {
 public:
  MonsterJump(Game& game, int column, int row, int floorIndex);
  void enter(LevelScene& scene) override;
  void onFrame() override;
  void update(int64_t stepMicroseconds) override;
  LevelScene* scene = nullptr;
  bool flyingUp = false, falling = false, notify = false;
  sf::Vector2i landing{0, 0};
};
class MonsterDup : public InstructionMonster {
 public:
  MonsterDup(Game& game, int column, int row, int floorIndex);
  ~MonsterDup() override;
  void enter(LevelScene& scene) override;
  void onFrame() override;
  ItemCan* copy = nullptr;
};
class MonsterPop : public InstructionMonster {
 public:
  MonsterPop(Game& game, int column, int row, int floorIndex);
  void enter(LevelScene& scene) override;
  void onFrame() override;
};
class MonsterSwap : public InstructionMonster {
 public:
  MonsterSwap(Game& game, int column, int row, int floorIndex);
  ~MonsterSwap() override;
  void enter(LevelScene& scene) override;
  void onFrame() override;
  ItemCan *first = nullptr, *second = nullptr;
};
class MonsterComp : public InstructionMonster {
 public:
  MonsterComp(Game& game, int column, int row, int floorIndex);
  ~MonsterComp() override;
  void enter(LevelScene& scene) override;
  void onFrame() override;
  LevelScene* scene = nullptr;
  ItemCan *first = nullptr, *second = nullptr;
};
class MonsterIf : public InstructionMonster {
 public:
  MonsterIf(Game& game, int column, int row, int floorIndex, int form);
  char changeAttribute(int code) override;
  int attribute() const override { return form; }
  void enter(LevelScene& scene) override;
  void onFrame() override;
  void applyForm();
  int form = 0;
};
class MonsterDirection : public SignedMonster {
 public:
  MonsterDirection(Game& game, int column, int row, int floorIndex, int direction);
};
class MonsterMath : public SignedMonster {
 public:
  MonsterMath(Game& game, int column, int row, int floorIndex, int sign);
  ~MonsterMath() override;
  void enter(LevelScene& scene) override;
  void onFrame() override;
  void update(int64_t stepMicroseconds) override;
  LevelScene* scene = nullptr;
  ItemCan *first = nullptr, *second = nullptr;
  bool combining = false, resultMade = false, notify = false;
};
class MonsterNb : public SignedMonster {
 public:
  MonsterNb(Game& game, int column, int row, int floorIndex, int digit);
  void enter(LevelScene& scene) override;
  void onFrame() override;
  void update(int64_t stepMicroseconds) override;
  bool writtenByMag = false;
};
class MonsterMag : public SignedMonster {
 public:
  MonsterMag(Game& game, int column, int row, int floorIndex, int form);
  ~MonsterMag() override;
  void enter(LevelScene& scene) override;
  void onFrame() override;
  void update(int64_t stepMicroseconds) override;
  void receiveCoordinate();
  void write();
  // The rulers show the cell being reached: the x ruler slides along the
  // columns to the column received, the y ruler along the rows.
  void startRuler(int which);
  void resetRulers();
  LevelScene* scene = nullptr;
  int coordinates[3] = {-1, -1, -1};  // column, row, value
  bool writePending = false;
  std::unique_ptr<Asset> rulerX, rulerY;
  int movingRuler = -1;  // 0 the x ruler, 1 the y ruler
  float rulerTargetX = 0.f;
};
class MonsterFloor : public SignedMonster {
 public:
  MonsterFloor(Game& game, int column, int row, int floorIndex, int form);
  void enter(LevelScene& scene) override;
  void onFrame() override;
  void update(int64_t stepMicroseconds) override;
  void setAlpha(int a) override;
  void hide() override;
  void show() override;
  void draw() override;
  void shiftBy(sf::Vector2f offset) override;

  // A trip moves the monster, its sign and its background vertically by
  // tripOffset: leaving its floor (up or down, out of view) or coming into
  // view from the far side. Below the floor line nothing of it is drawn.
  enum class Trip { None, Leaving, Arriving };
  void startLeaving(int direction, int targetFloorIndex);
  void startArriving(int direction);
  void placeTripSprites();
  float restTop() const;
  float floorLine() const;

  Asset background;
  Monster* rider = nullptr;  // the cursor it carries between floors
  LevelScene* scene = nullptr;
  bool carrying = false, dropping = false;
  Trip trip = Trip::None;
  int tripDirection = 0;  // -1 up, +1 down
  int tripTarget = 0;     // floor index a leaving trip goes to
  float tripOffset = 0.f;
};

// The monster of a board character at a cell, or null for a blank or an
// unknown character.
std::unique_ptr<InstructionMonster> createBoardMonster(Game& game, char boardChar, int column, int row,
                                                       int floorIndex);
