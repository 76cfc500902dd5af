#pragma once
// A small light puzzle in its author's form, solution included: each can,
// then its double. Changing the title or the count of random tests gives as
// many different puzzles (the count changes its identity, the title not).

#include <string>

inline std::string doubleTakeAuthorForm(const std::string& title = "Double take", int tests = 4) {
  return "zarbolt puzzle 1\n"
         "title: " + title + "\n"
         "author: Zoe\n"
         "world: light\n"
         "unlimited: Direction Dup\n"
         "inputs: 5 x 1..49\n"
         "tests: " + std::to_string(tests) + "\n"
         "help: For each can, send me the can, then the can times two.\n"
         "board:\n"
         " &  .\n"
         "   +\n"
         "    .\n"
         "\n"
         "solution:\n"
         ">&:.:+v\n"
         "^    .<\n";
}
