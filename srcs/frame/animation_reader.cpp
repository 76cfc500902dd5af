#include "frame/anim_format.hpp"
#include "frame/animation_clip.hpp"
#include "persistence/game_folders.hpp"

AnimationSheet readAnimationSheet(const std::string& name) {
  anim::AnimDescription d = anim::loadAnimFile(dataPath("assets/imgs/monsters/" + name + ".anim"));
  AnimationSheet sheet;
  // A file that could not be read, or that gives no frame size, shows the
  // whole texture as one static frame.
  sheet.found = d.loaded && d.frameWidth > 0 && d.frameHeight > 0;
  if (!sheet.found) return sheet;
  sheet.frameWidth = d.frameWidth;
  sheet.frameHeight = d.frameHeight;
  sheet.frameDuration = d.frameDuration;
  if (d.isStatic()) return sheet;
  for (const anim::AnimClip& c : d.clips) {
    AnimationClip clip;
    clip.isIdle = c.isIdle;
    clip.weight = c.weight;
    clip.frames.assign(c.frames.begin(), c.frames.end());
    sheet.clips.push_back(std::move(clip));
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
