#pragma once
// A monster sheet: frames of one size laid out as clips, one clip per texture
// row, and the .anim text that describes them to the game.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace sheets {

struct Clip {
  std::string name;         // "normal" for an idle clip
  int weight = 0;           // idle weight in percent
  int columns = 1;          // frames drawn in this clip's row
  std::vector<int> frames;  // play order of the columns; empty: 0 .. columns - 1
};

// An idle clip of the given weight, playing its columns in order.
Clip idle(int weight, int columns, std::vector<int> order = {});
// An action (or state) clip: its name only documents the file.
Clip action(const std::string& name, int columns, std::vector<int> order = {});

struct Sheet {
  std::string name;          // file name below imgs/monsters, without extension
  int frameWidth = 0;
  int frameHeight = 0;
  double frameDuration = 0;  // seconds; negative: a static picture without clips
  std::vector<Clip> clips;
  int extraWidth = 0;        // transparent columns right of the widest row
  // Draws frame `column` of clip `clip` with (0, 0) at the frame's top-left;
  // drawing is clipped to the frame.
  std::function<void(cairo_t* cr, int clip, int column)> draw;
};

std::string animText(const Sheet& sheet);
int textureWidth(const Sheet& sheet);
int textureHeight(const Sheet& sheet);

// Draws every frame and writes dir/name.png and dir/name.anim.
void writeSheet(const Sheet& sheet, const std::string& dir);

}  // namespace sheets
