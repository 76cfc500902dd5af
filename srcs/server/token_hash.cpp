/*
 * Makes random tokens, SHA-256 hex digests through OpenSSL's EVP interface, and compares digest
 * strings. newToken draws 32 bytes from getrandom, and hex turns them into 64 lowercase
 * characters. sameDigest looks at every byte of two equal-length strings before it answers.
 */
#include "server/token_hash.hpp"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace {
// Gives two lowercase characters per byte, high nibble first, so 0xA7 becomes "a7".
std::string hex(const unsigned char* bytes, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0xF]);
  }
  return out;
}
}  // namespace

std::string newToken() {
  unsigned char bytes[32];
  size_t got = 0;
  // getrandom may fill fewer bytes than asked or be cut off by a signal. The loop resumes at the
  // offset reached, retries on EINTR, and throws on any other error or on zero bytes.
  while (got < sizeof bytes) {
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the system's random source failed");
    got += static_cast<size_t>(n);
  }
  return hex(bytes, sizeof bytes);
}

std::string sha256Hex(const std::string& text) {
  // The deleter frees the context on every path, including the throw below.
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &size) != 1)
    throw std::runtime_error("SHA-256 failed");
  // For SHA-256 the final size is 32, so the result has 64 characters.
  return hex(digest, size);
}

bool sameDigest(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Every byte difference is ORed in without stopping early, so the loop runs the full length
  // whether the strings first differ at index 0 or at the end.
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}
