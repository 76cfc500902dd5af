#pragma once
// How a click or an arrow key changes a monster's attribute, and which board
// character each attribute value stands for. Pure rules, shared by the signs.

// The attribute slots remembered for a carried monster, in the board's order.
enum AttributeSlot : int { ATTR_DIRECTION = 0, ATTR_MATH = 1, ATTR_DIGIT = 2, ATTR_IF = 3, ATTR_MAG = 4, ATTR_FLOOR = 5 };
constexpr int kAttributeSlots = 6;

// Input codes: -1 is a click, 9..12 the right, up, left and down keys.
constexpr int kCodeClick = -1;
constexpr int kCodeRight = 9;
constexpr int kCodeUp = 10;
constexpr int kCodeLeft = 11;
constexpr int kCodeDown = 12;

int nextAttribute(AttributeSlot slot, int value, int code);
// The board character of a kind's representative symbol with an attribute;
// a blank for a symbol that is no kind's representative.
char boardCharacter(char symbol, int attribute);
// The representative symbol of a board character ('>' for '^', '+' for '*'...),
// and the attribute the character carries; a blank and 0 for anything else.
char representativeSymbol(char c);
int attributeOfCharacter(char c);
// The attribute slot of a representative symbol, or -1 for kinds without one.
int attributeSlotOf(char symbol);
