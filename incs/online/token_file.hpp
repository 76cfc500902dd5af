#pragma once
// The accounts a player holds on leaderboard servers: one line per server,
// "URL ACCOUNT TOKEN", in a file only its owner may read (mode 0600). The file
// is replaced as a whole through a fresh temporary file, never written through
// a link. A file holding one bare word is an administrator's token.

#include <cstdint>
#include <string>

constexpr const char* kTokenFileName = "zarbolt.token";
constexpr size_t kMaxTokenFileBytes = 64 * 1024;

struct ServerToken {
  uint32_t account = 0;  // 0 for an administrator's token
  std::string token;
};

// The token for the server in the file; false when there is none (or the
// file is missing, not a regular file, too large or not the player's).
bool readServerToken(const std::string& path, const std::string& url, ServerToken& out);
// Adds or replaces the server's line; false with the reason when it could not.
bool writeServerToken(const std::string& path, const std::string& url, const ServerToken& token, std::string& why);
