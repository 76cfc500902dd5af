#pragma once
// The one table of the game's static pictures (assets/imgs/*.png): name,
// size and who draws it in the game. Sizes fixed by the game's layout are
// binding; the tests check them against the files.

#include <string>
#include <vector>

namespace draw {
class Canvas;
}

struct PictureSpec {
  const char* name;    // file name below assets/imgs/, without ".png"
  int width;
  int height;
  const char* usedBy;  // the game objects that show it, and where
  void (*paint)(draw::Canvas&);
  bool fromSheets = false;  // drawn after the monster sheets, from them
};

const std::vector<PictureSpec>& pictureTable();
