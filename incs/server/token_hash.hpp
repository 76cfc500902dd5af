#pragma once
// Account tokens: random, handed to the client once, kept by the server only
// as their SHA-256 digest.

#include <string>

// 32 bytes from the system's random source, as 64 hex digits. Throws when the
// source fails (a token must never be predictable).
std::string newToken();
// SHA-256 of the text, as 64 lower-case hex digits.
std::string sha256Hex(const std::string& text);
// Compares two digests in a time that does not depend on where they differ.
bool sameDigest(const std::string& a, const std::string& b);
