// The token file beside the save files: readable by the player only, replaced
// as a whole, never written through a link, one line per server.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "online/token_file.hpp"
#include "support/temp_folder.hpp"

namespace {
const std::string kA = "http://a.example:8642", kB = "https://b.example:443";
const std::string kTokenA(64, 'a'), kTokenB(64, 'b');

mode_t modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0);
  return info.st_mode & 0777;
}

TEST(TokenFile, OneLinePerServerReadableByThePlayerOnly) {
  TempFolder folder;
  std::string path = folder.file(kTokenFileName), why;
  ServerToken t;
  EXPECT_FALSE(readServerToken(path, kA, t));
  ASSERT_TRUE(writeServerToken(path, kA, ServerToken{1001, kTokenA}, why)) << why;
  ASSERT_TRUE(writeServerToken(path, kB, ServerToken{7, kTokenB}, why)) << why;
  EXPECT_EQ(modeOf(path), 0600u);
  ASSERT_TRUE(readServerToken(path, kA, t));
  EXPECT_EQ(t.account, 1001u);
  EXPECT_EQ(t.token, kTokenA);
  // A new account on one server keeps the other's line.
  ASSERT_TRUE(writeServerToken(path, kA, ServerToken{1002, kTokenB}, why));
  ASSERT_TRUE(readServerToken(path, kA, t));
  EXPECT_EQ(t.account, 1002u);
  ASSERT_TRUE(readServerToken(path, kB, t));
  EXPECT_EQ(t.account, 7u);
  EXPECT_FALSE(readServerToken(path, "http://c.example:1", t));
}

TEST(TokenFile, LinksAreNeverFollowedAndLooseRightsAreTightened) {
  TempFolder folder;
  std::string path = folder.file(kTokenFileName), why, victim = folder.file("victim");
  writeBytes(victim, "keep\n");
  // A link planted at the temporary name is removed, not written through.
  ASSERT_EQ(symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
  ASSERT_TRUE(writeServerToken(path, kA, ServerToken{1, kTokenA}, why)) << why;
  EXPECT_EQ(readBytes(victim), "keep\n");
  // A link in place of the file is not read.
  std::string linked = folder.file("linked.token");
  ASSERT_EQ(symlink(path.c_str(), linked.c_str()), 0);
  ServerToken t;
  EXPECT_FALSE(readServerToken(linked, kA, t));
  // A file others could read is taken back for the player alone.
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  ASSERT_TRUE(readServerToken(path, kA, t));
  EXPECT_EQ(modeOf(path), 0600u);
}

TEST(TokenFile, AnAdministratorsFileAndDamagedLines) {
  TempFolder folder;
  std::string admin = folder.file("admin.token");
  writeBytes(admin, kTokenA + "\n");
  ServerToken t;
  ASSERT_TRUE(readServerToken(admin, kA, t));
  EXPECT_EQ(t.account, 0u);
  EXPECT_EQ(t.token, kTokenA);
  std::string damaged = folder.file("damaged.token");
  writeBytes(damaged, kA + " x " + kTokenA + "\n" + kA + " 0 " + kTokenA + "\n" + kA + " 5 short\n" + kA + " 6 " +
                          kTokenB + " extra\n");
  EXPECT_FALSE(readServerToken(damaged, kA, t));
  writeBytes(damaged, std::string(kMaxTokenFileBytes + 1, '\n'));
  EXPECT_FALSE(readServerToken(damaged, kA, t));
}
}  // namespace
