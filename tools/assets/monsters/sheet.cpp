/*
 * Turns a Sheet description into its texture and .anim file. Each clip takes one texture row with
 * its frames side by side, and writeSheet calls the sheet's draw callback once per frame,
 * translated and clipped to that frame. A negative frameDuration makes a one-frame static picture
 * whose .anim holds only the header line.
 */
#include "monsters/sheet.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "draw/canvas.hpp"

namespace sheets {

namespace {

// Explicit frames win; otherwise columns 3 gives the order 0 1 2.
std::vector<int> playOrder(const Clip& c) {
  if (!c.frames.empty()) return c.frames;
  std::vector<int> order;
  for (int i = 0; i < c.columns; ++i) order.push_back(i);
  return order;
}

std::string formatDuration(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", d);
  return buf;
}

}  // namespace

Clip idle(int weight, int columns, std::vector<int> order) { return Clip{"normal", weight, columns, std::move(order)}; }

Clip action(const std::string& name, int columns, std::vector<int> order) {
  return Clip{name, 0, columns, std::move(order)};
}

// One line per clip: name, play order and, for idle clips only, " -weight"; idle(60, 8) gives
// "normal 0 1 2 3 4 5 6 7 -60".
std::string animText(const Sheet& s) {
  std::ostringstream out;
  out << s.frameWidth << ' ' << s.frameHeight << ' ' << formatDuration(s.frameDuration) << '\n';
  if (s.frameDuration < 0) return out.str();
  for (const Clip& c : s.clips) {
    out << c.name;
    for (int f : playOrder(c)) out << ' ' << f;
    if (c.weight > 0) out << " -" << c.weight;
    out << '\n';
  }
  return out.str();
}

int textureWidth(const Sheet& s) {
  int columns = 1;
  if (s.frameDuration >= 0)
    for (const Clip& c : s.clips) columns = std::max(columns, c.columns);
  // For the slot sheet: 1 column × 74 + 2 = 76 px.
  return columns * s.frameWidth + s.extraWidth;
}

int textureHeight(const Sheet& s) {
  // At least one row even with no clips, though writeSheet then draws nothing.
  const int rows = s.frameDuration < 0 ? 1 : std::max<int>(1, s.clips.size());
  return rows * s.frameHeight;
}

void writeSheet(const Sheet& s, const std::string& dir) {
  draw::Canvas canvas(textureWidth(s), textureHeight(s));
  cairo_t* cr = canvas.cr();
  const size_t rows = s.frameDuration < 0 ? 1 : s.clips.size();
  for (size_t row = 0; row < rows; ++row) {
    const int columns = s.frameDuration < 0 ? 1 : s.clips[row].columns;
    for (int col = 0; col < columns; ++col) {
      // Each frame's translate and clip are undone before the next frame starts.
      draw::Saved keep(cr);
      cairo_translate(cr, col * s.frameWidth, double(row) * s.frameHeight);
      cairo_rectangle(cr, 0, 0, s.frameWidth, s.frameHeight);
      cairo_clip(cr);
      cairo_new_path(cr);
      s.draw(cr, static_cast<int>(row), col);
    }
  }
  canvas.writePng(dir + "/" + s.name + ".png");
  std::ofstream anim(dir + "/" + s.name + ".anim", std::ios::binary);
  anim << animText(s);
  // Any failed write to the .anim stream ends the program with status 1.
  if (!anim) {
    std::cerr << "zarbolt-assets: cannot write " << dir << "/" << s.name << ".anim\n";
    std::exit(1);
  }
}

}  // namespace sheets
