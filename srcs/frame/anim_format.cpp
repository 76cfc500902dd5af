/*
 * Reads an animation description: a first line of frame width, frame height and frame duration,
 * then one line per clip holding a name, frame numbers and a negative number for the clip's
 * weight. A bad first line gives a description with only its problem set, and callers tell it
 * apart by loaded. A bad word in a clip is skipped and noted in problem while the rest still
 * loads. A description that isStatic after the first line reads no clip lines.
 */
#include "frame/anim_format.hpp"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace anim {

namespace {

// Accepts only a whole decimal word from -1000000 to 1000000, so every frame number or weight fits
// an int when cast; "12x", an empty word or an overflow return false and leave out as it was.
bool parseInt(const std::string& word, long& out) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (end == word.c_str() || *end != '\0' || errno == ERANGE || v > 1000000 || v < -1000000) return false;
  out = v;
  return true;
}

bool parseFloat(const std::string& word, float& out) {
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(word.c_str(), &end);
  // v != v holds only for NaN, so a "nan" duration is refused like an unreadable one.
  if (end == word.c_str() || *end != '\0' || errno == ERANGE || v != v) return false;
  out = v;
  return true;
}

AnimDescription fallback(const std::string& why) {
  AnimDescription d;
  d.problem = why;
  return d;
}

void stripCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

// The first clip not named "normal", or -1 when there are no clips or every clip is idle.
int AnimDescription::firstActionClip() const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (!clips[i].isIdle) return static_cast<int>(i);
  return -1;
}

// Walks the weights of all clips in order: draw 5 over weights 3 and 4 fails 3 > 5, leaves r = 2,
// then 4 > 2 picks clip 1. A draw at or past the weights' total falls back to clip 0.
int AnimDescription::idleClipFor(int draw) const {
  int r = draw;
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].weight > r) return static_cast<int>(i);
    r -= clips[i].weight;
  }
  return 0;
}

AnimDescription parseAnim(std::istream& in) {
  std::string header;
  if (!std::getline(in, header)) return fallback("empty animation description");
  stripCarriageReturn(header);
  std::istringstream words(header);
  std::string w, h, dur;
  long width = 0, height = 0;
  float duration = 0;
  // All three words must be there and parse; words after them are ignored.
  if (!(words >> w >> h >> dur) || !parseInt(w, width) || !parseInt(h, height) || !parseFloat(dur, duration))
    return fallback("first line is not \"width height duration\": " + header);
  if (width <= 0 || height <= 0) return fallback("frame size must be positive: " + header);

  AnimDescription d;
  d.loaded = true;
  d.frameWidth = static_cast<int>(width);
  d.frameHeight = static_cast<int>(height);
  d.frameDuration = duration;
  if (d.isStatic()) return d;

  std::string line;
  while (std::getline(in, line)) {
    stripCarriageReturn(line);
    std::istringstream clipWords(line);
    AnimClip clip;
    clipWords >> clip.name;  // an empty line leaves an empty name and no frames
    clip.isIdle = clip.name == "normal";
    std::string word;
    while (clipWords >> word) {
      long v = 0;
      if (!parseInt(word, v)) {
        d.problem += "skipped \"" + word + "\" in clip \"" + clip.name + "\"; ";
        continue;
      }
      // Numbers of 0 or more are frames in order; a negative one sets the weight to its size, and
      // the last one wins: "walk 0 1 -3" gives frames 0, 1 and weight 3.
      if (v >= 0)
        clip.frames.push_back(static_cast<int>(v));
      else
        clip.weight = static_cast<int>(-v);
    }
    // Each line, blank or not, becomes a clip, so clip indices follow line order.
    d.clips.push_back(std::move(clip));
  }
  return d;
}

AnimDescription parseAnimText(const std::string& text) {
  std::istringstream in(text);
  return parseAnim(in);
}

AnimDescription loadAnimFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return fallback("cannot open " + path);
  AnimDescription d = parseAnim(in);
  // Only a failed parse names the file before its problem; the skipped words of a loaded file are
  // reported without it.
  if (!d.loaded) d.problem = path + ": " + d.problem;
  return d;
}

}  // namespace anim
