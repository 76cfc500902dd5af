#include "online/player_name.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "online/leaderboard_snapshot.hpp"

std::string loginName() {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name &&
      *found->pw_name)
    return found->pw_name;
  const char* user = std::getenv("USER");
  return user ? user : "";
}

std::string playerNameFromLogin(const std::string& login) {
  std::string name = cleanUntrustedName(login);
  size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
  if (first == std::string::npos) return "Player";
  return displayName(name.substr(first, last - first + 1));
}
