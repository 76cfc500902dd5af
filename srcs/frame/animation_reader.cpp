#include <fstream>
#include <sstream>

#include "frame/animation_clip.hpp"

AnimationSheet readAnimationSheet(const std::string& name) {
  AnimationSheet sheet;
  std::ifstream in("assets/imgs/monsters/" + name + ".anim");
  if (!in) return sheet;
  std::string line;
  if (!std::getline(in, line)) return sheet;
  std::istringstream head(line);
  if (!(head >> sheet.frameWidth >> sheet.frameHeight >> sheet.frameDuration)) return AnimationSheet{};
  sheet.found = true;
  if (sheet.frameDuration < 0) return sheet;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    AnimationClip clip;
    std::string clipName;
    words >> clipName;
    clip.isIdle = clipName == "normal";
    long value;
    while (words >> value) {
      if (value >= 0)
        clip.frames.push_back(static_cast<int32_t>(value));
      else
        clip.weight = static_cast<int32_t>(-value);
    }
    sheet.clips.push_back(clip);
  }
  return sheet;
}

int pickIdleClip(const std::vector<AnimationClip>& clips, int r) {
  std::size_t i = 0;
  while (i < clips.size() && clips[i].weight <= r) {
    r -= clips[i].weight;
    ++i;
  }
  return i < clips.size() ? static_cast<int>(i) : 0;
}
