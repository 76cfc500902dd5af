/*
 * Interprets one board in a 7 by 4 grid on each of 7 floors, with a stack of int32 values and one
 * cursor that moves each step. The constructor fills the character-to-value table and sizes the
 * stack once, so repeated run calls allocate nothing. run copies the board, so that writes by 'p'
 * never reach the caller's board. run returns at the first failure, at success or at the step
 * bound, and every field stays at its default unless the run succeeds.
 */
#pragma once
// The yardstick for the runner: the language's rules written as plainly as
// they come, one switch over the board's characters in one loop, every value in
// a local, a fixed array for the stack. It computes what the runner computes
// (success, tiles, moves) so that the two can be timed on the same boards.

#include <cstdint>
#include <cstring>
#include <vector>

struct PlainResult {
  bool success = false;
  int tiles = 0;
  int moves = 0;
};

class PlainLoop {
 public:
  // The size is 2 * 50000 + 2 because one step adds at most two values: ':' or '?' on an empty
  // stack pops nothing but pushes two.
  PlainLoop() : stack_(2 * 50000 + 2) {
    const char* alphabet = "0123456789&.>^<v$:?+-*/#_|`pghl";
    // Each of the 31 characters maps to its index, so 'g' reads a cell back as the number 'p'
    // would write for it. Any other character reads as 0.
    for (int v = 0; v < 31; ++v) value_[static_cast<unsigned char>(alphabet[v])] = v;
  }

  // board: 196 characters, floor 0 first; the cursor starts at (0, 0) of startFloor.
  PlainResult run(const char* board, bool dark, int startFloor, const std::vector<int32_t>& inputs,
                  const std::vector<int32_t>& expected) {
    const char* alphabet = "0123456789&.>^<v$:?+-*/#_|`pghl";
    char g[196];
    std::memcpy(g, board, 196);
    bool seen[196] = {};
    int32_t* s = stack_.data();
    int sp = 0, x = 0, y = 0, z = startFloor, dx = 1, dy = 0;
    size_t in = 0, out = 0;
    PlainResult r;
// On an empty stack this yields 0 and leaves sp unchanged.
#define POP (sp > 0 ? s[--sp] : 0)
    for (int n = 0; n < 50000; ++n) {
      // Floors hold 28 cells in rows of 7, so (x 3, y 2, z 1) is cell 28 + 14 + 3 = 45.
      int cell = z * 28 + y * 7 + x;
      seen[cell] = true;
      int dz = 0;
      bool skip = false;
      int64_t a, b, c;
      switch (g[cell]) {
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9': s[sp++] = g[cell] - '0'; break;
        case '&': s[sp++] = in < inputs.size() ? inputs[in] : 0; ++in; break;
        case '.':
          if (out >= expected.size() || POP != expected[out]) return r;
          if (++out == expected.size()) {
            // Counts the distinct cells visited, the current one included.
            for (bool v : seen) r.tiles += v;
            r.moves = n + 1;
            r.success = true;
            return r;
          }
          break;
        case '>': dx = 1, dy = 0; break;
        case '^': dx = 0, dy = -1; break;
        case '<': dx = -1, dy = 0; break;
        case 'v': dx = 0, dy = 1; break;
        case '$': sp = sp > 0 ? sp - 1 : 0; break;
        case ':': a = POP; s[sp++] = a; s[sp++] = a; break;
        case '?': a = POP; b = POP; s[sp++] = a; s[sp++] = b; break;
        // The C++ remainder keeps the sign of the left value, so results stay in -99..99; for
        // example, (3 - 10) % 100 = -7.
        case '+': a = POP; b = POP; s[sp++] = (b + a) % 100; break;
        case '-': a = POP; b = POP; s[sp++] = (b - a) % 100; break;
        case '*': a = POP; b = POP; s[sp++] = (b * a) % 100; break;
        case '/': a = POP; b = POP; if (a == 0) return r; s[sp++] = (b / a) % 100; break;
        // Jumps over the next cell only when the landing cell stays on the floor; otherwise the
        // cursor moves one cell.
        case '#': skip = x + 2 * dx >= 0 && x + 2 * dx <= 6 && y + 2 * dy >= 0 && y + 2 * dy <= 3; break;
        case '_': a = POP; dx = a ? -1 : 1, dy = 0; break;
        case '|': a = POP; dx = 0, dy = a ? -1 : 1; break;
        case '`': a = POP; b = POP; s[sp++] = a >= b; break;
        case 'g':
          a = POP; b = POP;
          a = a < 0 ? 0 : a > 6 ? 6 : a;
          b = b < 0 ? 0 : b > 3 ? 3 : b;
          s[sp++] = value_[static_cast<unsigned char>(g[z * 28 + b * 7 + a])];
          break;
        case 'p':
          a = POP; b = POP; c = POP;
          a = a < 0 ? 0 : a > 6 ? 6 : a;
          b = b < 0 ? 0 : b > 3 ? 3 : b;
          c = c < 0 ? 0 : c > 30 ? 30 : c;
          // Indices 29 and 30 are 'h' and 'l', so on a light board a write asking for either
          // becomes 'g' instead.
          if (!dark && c >= 29) c = 28;
          g[z * 28 + b * 7 + a] = alphabet[c];
          break;
        case 'h': dz = -1; break;
        case 'l': dz = 1; break;
      }
      // A change of floor replaces that step's move within the floor.
      if (dz) {
        z += dz;
      } else {
        x += skip ? 2 * dx : dx;
        y += skip ? 2 * dy : dy;
      }
      if (x < 0 || x > 6 || y < 0 || y > 3 || z < 0 || z > 6) return r;
    }
#undef POP
    // Reaching 50000 steps before all expected outputs counts as failure.
    return r;
  }

 private:
  std::vector<int32_t> stack_;
  int value_[256] = {};
};
