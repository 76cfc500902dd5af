#pragma once
// zarbolt-server run as a child process on 127.0.0.1, killed with the object.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

class ServerProcess {
 public:
  // Starts the server; port 0 takes a free one. url() is empty when it did not come up.
  // logPath: the file that takes its log (one line per request), else nowhere.
  ServerProcess(const std::string& exe, const std::string& conninfo, int port = 0,
                std::vector<std::string> extra = {}, const std::string& logPath = "") {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      if (!logPath.empty())
        freopen(logPath.c_str(), "a", stderr);
      else if (!std::getenv("ZARBOLT_SERVER_LOG"))
        freopen("/dev/null", "w", stderr);
      std::vector<std::string> args{exe, "--db", conninfo, "--listen", "127.0.0.1:" + std::to_string(port)};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    char line[256];
    if (in && std::fgets(line, sizeof line, in)) {
      std::string text(line);
      const std::string prefix = "listening on ";
      if (text.compare(0, prefix.size(), prefix) == 0) {
        url_ = text.substr(prefix.size());
        while (!url_.empty() && (url_.back() == '\n' || url_.back() == '\r')) url_.pop_back();
        port_ = std::stoi(url_.substr(url_.rfind(':') + 1));
      }
    }
    if (in) std::fclose(in);
  }
  ~ServerProcess() { stop(SIGKILL); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  const std::string& url() const { return url_; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // Ends the server with the signal and returns its exit status (-1 when killed).
  int stop(int signal = SIGTERM) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  std::string url_;
  int port_ = 0;
};
