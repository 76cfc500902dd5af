/*
 * Maps each instruction family to its attribute. A family has a symbol, a string of variant
 * characters indexed by attribute, and the slot that holds the pointer's attribute for it.
 * boardCharacter and attributeOfCharacter convert between an attribute and a variant character,
 * representativeSymbol finds a character's family symbol, and nextAttribute steps an attribute for
 * a click or a direction code.
 */
#include "play/attribute_rules.hpp"

#include <cstring>

#include "language/grid.hpp"

int nextAttribute(AttributeSlot slot, int v, int code) {
  switch (slot) {
    case ATTR_DIRECTION:
      if (code == kCodeClick) return (v + 1) % 4;
      // For codes from kCodeRight to kCodeDown, the offset from kCodeRight is the direction.
      if (code >= kCodeRight && code <= kCodeDown) return code - kCodeRight;
      return v;
    case ATTR_MATH:
      switch (code) {
        case kCodeClick: return (v + 1) % 4;
        case kCodeRight: return 3;
        case kCodeUp: return 2;
        case kCodeLeft: return 0;
        case kCodeDown: return 1;
        default: return v;
      }
    case ATTR_DIGIT:
      switch (code) {
        case kCodeClick: return (v + 1) % 10;
        case kCodeRight: return 9;
        case kCodeUp: return (v + 1) % 10;
        case kCodeLeft: return 0;
        // Steps down with wrap-around: 7 gives (7 + 9) % 10 = 6, and 0 gives 9.
        case kCodeDown: return (v + 9) % 10;
        default: return v;
      }
    case ATTR_IF:
    case ATTR_MAG:
      if (code == kCodeClick) return 1 - v;
      if (code == kCodeRight || code == kCodeLeft) return 0;
      if (code == kCodeUp || code == kCodeDown) return 1;
      return v;
    case ATTR_FLOOR:
      if (code == kCodeClick) return 1 - v;
      if (code == kCodeUp) return 0;
      if (code == kCodeDown) return 1;
      return v;
  }
  return v;
}

namespace {
struct Family {
  char symbol;
  const char* variants;
  AttributeSlot slot;
};
constexpr Family kFamilies[] = {{'>', kDirectionVariants, ATTR_DIRECTION}, {'+', kMathVariants, ATTR_MATH},
                                {'0', kNbVariants, ATTR_DIGIT},          {'_', kIfVariants, ATTR_IF},
                                {'p', kMagVariants, ATTR_MAG},           {'h', kFloorVariants, ATTR_FLOOR}};
constexpr const char* kPlainSymbols = "&.#:$?`";
}  // namespace

char boardCharacter(char symbol, int attribute) {
  for (const Family& f : kFamilies) {
    if (f.symbol != symbol) continue;
    int n = static_cast<int>(std::strlen(f.variants));
    // An attribute past the end of the variant string falls back to the first variant.
    return (attribute >= 0 && attribute < n) ? f.variants[attribute] : f.variants[0];
  }
  if (symbol != 0 && std::strchr(kPlainSymbols, symbol)) return symbol;
  return ' ';
}

char representativeSymbol(char c) {
  // Zero is handled first because strchr would match the string's terminator.
  if (c == 0) return ' ';
  for (const Family& f : kFamilies)
    if (std::strchr(f.variants, c)) return f.symbol;
  if (std::strchr(kPlainSymbols, c)) return c;
  return ' ';
}

int attributeOfCharacter(char c) {
  if (c == 0) return 0;
  for (const Family& f : kFamilies)
    if (const char* p = std::strchr(f.variants, c)) return static_cast<int>(p - f.variants);
  return 0;
}

int attributeSlotOf(char symbol) {
  for (const Family& f : kFamilies)
    if (f.symbol == symbol) return f.slot;
  // Returns -1 for any symbol without a family.
  return -1;
}
