/*
 * Runs an executable in a forked child with stdout and stderr redirected to files in a private
 * temporary folder. It waits for the child, then reads both files back into a ToolResult. linesOf
 * splits captured text into separate lines.
 */
#pragma once
// Runs one of our command-line tools and collects its status and output.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

struct ToolResult {
  // The status is -1 when the tool did not exit normally, for example when killed by a signal. It
  // is 127 when redirection or execv failed in the child.
  int status = -1;
  std::string out;
  std::string err;
};

inline ToolResult runTool(const std::string& exe, const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& env = {}) {
  TempFolder capture;
  std::string outPath = capture.file("out"), errPath = capture.file("err");
  pid_t child = fork();
  if (child == 0) {
    // Files are used instead of pipes, so a tool that writes a lot to both streams cannot block
    // while the parent sits in waitpid.
    if (!freopen(outPath.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr)) _exit(127);
    // These variables are set only in the child, so the test process's own environment is left
    // unchanged.
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  ToolResult result;
  int status = 0;
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = readBytes(outPath);
  result.err = readBytes(errPath);
  return result;
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line without a newline still counts, and a trailing newline adds no empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
