#pragma once
// One row of a monster sheet: an idle clip ("normal") or an action clip.

#include <cstdint>
#include <string>
#include <vector>

struct AnimationClip {
  bool isIdle = false;          // the clip's name is "normal"
  int32_t weight = 0;           // percent chance in the idle choice
  std::vector<int32_t> frames;  // texture columns
};

// What a monster's .anim file describes.
struct AnimationSheet {
  bool found = false;           // the file existed and had a first line
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  float frameDuration = -1.0f;  // negative: a static picture
  std::vector<AnimationClip> clips;
};

// Reads "assets/imgs/monsters/<name>.anim" in the data folder.
// A missing or empty file gives found = false (the monster then shows its whole
// texture as one static frame).
AnimationSheet readAnimationSheet(const std::string& name);

// The idle clip that follows for a draw r (0..99): the clips are walked from
// the first while the clip's weight <= r, taking the weight off r. Weights
// that do not reach the draw fall back to the first clip.
int pickIdleClip(const std::vector<AnimationClip>& clips, int r);
