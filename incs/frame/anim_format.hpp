#pragma once
// The .anim text format of a monster sheet, read without any graphics library.
//
//   line 1:      frame width, frame height, frame duration in seconds
//                (a negative duration makes the sheet static: nothing else is read)
//   line k + 2:  clip k, drawn in texture row k: a name ("normal" for an idle
//                clip), then integers: n >= 0 appends frame column n, -w sets the
//                clip's idle weight to w (the last one wins)
//
// A missing, empty or unreadable description falls back to a static sheet of
// unknown frame size, so a monster with a broken file shows its first frame
// instead of bringing the game down.

#include <istream>
#include <string>
#include <vector>

namespace anim {

struct AnimClip {
  std::string name;
  bool isIdle = false;     // the clip's name is "normal"
  int weight = 0;          // percent chance in the idle choice
  std::vector<int> frames; // texture columns, in play order
};

struct AnimDescription {
  int frameWidth = 0;        // 0 with frameHeight 0: unknown, use the whole texture
  int frameHeight = 0;
  float frameDuration = -1;  // seconds per frame; negative: static
  std::vector<AnimClip> clips;
  bool loaded = false;       // false: the fallback of a missing or unreadable file
  std::string problem;       // why the file fell back, or which words were skipped

  bool isStatic() const { return frameDuration < 0; }
  // Index of the first clip not named "normal" (action 0), -1 when there is none.
  int firstActionClip() const;
  // The idle clip reached by a draw r in 0..99: walk the clips from the first,
  // subtracting each weight while it is <= r. A draw beyond the sum of the
  // weights falls back to clip 0.
  int idleClipFor(int draw) const;
};

AnimDescription parseAnim(std::istream& in);
AnimDescription parseAnimText(const std::string& text);
AnimDescription loadAnimFile(const std::string& path);

}  // namespace anim
