// zarbolt-platform URL [--token FILE] COMMAND: the database tool's commands
// against a real server, with the output they have on a SQLite file.
#include <sys/stat.h>

#include <sstream>

#include "online/token_file.hpp"
#include "server_fixture.hpp"
#include "support/tool_runner.hpp"

namespace {
// Runs the same tool against the server and, through local, against a database file in the test
// folder, so their outputs can be compared.
class RemoteTool : public ServerFixture {
 protected:
  ToolResult tool(const std::string& tokenFile, std::vector<std::string> args) {
    args.insert(args.begin(), {server->url(), "--token", tokenFile});
    return runTool(ZARBOLT_BINARY_DIR "/zarbolt-platform", args);
  }
  // With a file path in place of the URL the tool works on that file, and no token is passed.
  ToolResult local(std::vector<std::string> args) {
    args.insert(args.begin(), folder.file("platform.db"));
    return runTool(ZARBOLT_BINARY_DIR "/zarbolt-platform", args);
  }
  // Writes each row followed by a newline and returns the file's path.
  std::string boardFile(const std::string& name, const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& r : rows) text += r + "\n";
    writeBytes(folder.file(name), text);
    return folder.file(name);
  }
};

TEST_F(RemoteTool, RegisterAddAndEntriesAsOnAFile) {
  std::string ada = folder.file("ada.token"), bob = folder.file("bob.token");
  ToolResult r = tool(ada, {"register", "ada"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.out.compare(0, 8, "account="), 0) << r.out;
  // substr drops "account=" and the trailing newline.
  std::string adaAccount = r.out.substr(8, r.out.size() - 9);
  struct stat info {};
  ASSERT_EQ(stat(ada.c_str(), &info), 0);
  // The token file must be readable and writable by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  r = tool(bob, {"register", "bob"});
  std::string bobAccount = r.out.substr(8, r.out.size() - 9);

  std::string quick = boardFile("quick.txt", {"&.     ", "       ", "       ", "       "});
  std::string slow = boardFile("slow.txt", {"& .    ", "       ", "       ", "       "});
  // Lower scores are better here. The first player's 3 is written because she had none. The second
  // player's later 3 is kept out because his stored 2 is better or equal.
  EXPECT_EQ(tool(ada, {"add", "level0tiles", adaAccount, "ada", "3", slow}).out, "written\n");
  EXPECT_EQ(tool(bob, {"add", "level0tiles", bobAccount, "bob", "2", quick}).out, "written\n");
  EXPECT_EQ(tool(bob, {"add", "level0tiles", bobAccount, "bob", "3", slow}).out,
            "kept: the stored score is better or equal\n");

  // A false claim: refused with the reason on one line, status 1.
  ToolResult refused = tool(ada, {"add", "level0tiles", adaAccount, "ada", "1", quick});
  // The claim of 1 is refused because the server re-scores the quick board to 2, and the reason
  // fits on one stderr line. Adding for another account with a player's token is status 2.
  EXPECT_EQ(refused.status, 1);
  ASSERT_EQ(linesOf(refused.err).size(), 1u) << refused.err;
  EXPECT_NE(refused.err.find("differs from the re-scored 2"), std::string::npos) << refused.err;
  // Another player's account needs the administrator.
  EXPECT_EQ(tool(ada, {"add", "level0tiles", bobAccount, "bob", "2", quick}).status, 2);

  // The same rows in a database file print the same.
  ASSERT_EQ(local({"init"}).status, 0);
  ASSERT_EQ(local({"player", adaAccount, "ada"}).status, 0);
  ASSERT_EQ(local({"add", "level0tiles", bobAccount, "bob", "2", quick}).status, 0);
  ASSERT_EQ(local({"add", "level0tiles", adaAccount, "ada", "3", slow}).status, 0);
  ToolResult remoteRows = tool(ada, {"entries", "level0tiles"});
  ASSERT_EQ(remoteRows.status, 0) << remoteRows.err;
  EXPECT_EQ(remoteRows.out, local({"entries", "level0tiles"}).out);
  // Rows are listed lowest score first, with the names capitalized.
  EXPECT_EQ(remoteRows.out, bobAccount + " 2 Bob\n" + adaAccount + " 3 Ada\n");

  ToolResult boards = tool(ada, {"boards"});
  ASSERT_EQ(boards.status, 0);
  EXPECT_EQ(linesOf(boards.out).size(), 126u);
  EXPECT_NE(boards.out.find("level0tiles 2\n"), std::string::npos);
}

TEST_F(RemoteTool, FriendsAchievementsAndTheAdministratorsCommands) {
  std::string ada = folder.file("ada.token");
  ASSERT_EQ(tool(ada, {"register", "ada"}).status, 0);
  // substr(8) keeps the trailing newline, which pop_back removes.
  std::string bobAccount = tool(folder.file("bob.token"), {"register", "bob"}).out.substr(8);
  bobAccount.pop_back();
  // After the friend is added, the list prints the friend's account and capitalized name.
  EXPECT_EQ(tool(ada, {"friends", bobAccount}).status, 0);
  EXPECT_EQ(tool(ada, {"friends"}).out, bobAccount + " Bob\n");
  ToolResult a = tool(ada, {"achievements"});
  ASSERT_EQ(a.status, 0);
  // A fresh account's achievement list has 35 lines, with cheater at 0.
  EXPECT_EQ(linesOf(a.out).size(), 35u);
  EXPECT_NE(a.out.find("cheater 0\n"), std::string::npos);

  // The administrator's commands refuse a player's token, and work with the administrator's.
  EXPECT_EQ(tool(ada, {"remove", "level0tiles", bobAccount}).status, 1);
  // With a player's token the administrator's commands end with status 1, and the administrator's
  // token file makes them work.
  EXPECT_EQ(tool(ada, {"seed-dev"}).status, 1);
  ToolResult seeded = tool(adminTokenFile, {"seed-dev"});
  ASSERT_EQ(seeded.status, 0) << seeded.err;
  EXPECT_NE(seeded.out.find("42 levels seeded\n"), std::string::npos) << seeded.out;
  // After seeding, level41moves holds exactly one entry.
  EXPECT_EQ(linesOf(tool(ada, {"entries", "level41moves"}).out).size(), 1u);
  std::string quick = boardFile("quick.txt", {"&.     ", "       ", "       ", "       "});
  // The administrator may add and remove entries for an account number that was never registered
  // in this test.
  EXPECT_EQ(tool(adminTokenFile, {"add", "level0moves", "777", "guest", "2", quick}).out, "written\n");
  EXPECT_EQ(tool(adminTokenFile, {"remove", "level0moves", "777"}).out, "removed\n");
  EXPECT_EQ(tool(adminTokenFile, {"reset-achievements", bobAccount}).status, 0);
}

TEST_F(RemoteTool, BadUsageAndAnUnreachableServer) {
  std::string none = folder.file("none.token");
  // Each case must fail as usage, with status 2 and exactly one stderr line. The token file named
  // here is never written.
  const std::vector<std::vector<std::string>> usage = {
      {"init"}, {"persona", "online"}, {"frob"}, {"entries"}, {"add", "level0tiles", "1", "x", "2", "f"},
      {"entries", "level42tiles"}};
  for (const auto& args : usage) {
    ToolResult r = tool(none, args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(linesOf(r.err).size(), 1u) << args[0] << ": " << r.err;
  }
  // Nothing serves port 1 on the loopback address, so the tool reports status 1 with this exact
  // message. No token option is given.
  ToolResult gone = runTool(ZARBOLT_BINARY_DIR "/zarbolt-platform", {"http://127.0.0.1:1", "boards"});
  EXPECT_EQ(gone.status, 1);
  EXPECT_EQ(gone.err, "zarbolt-platform boards: the server cannot be reached\n");
}
TEST_F(RemoteTool, ReplaceTokenRewritesTheFileAndRevokeTokenEndsOne) {
  std::string ada = folder.file("ada.token");
  ASSERT_EQ(tool(ada, {"register", "ada"}).status, 0);
  ServerToken before;
  ASSERT_TRUE(readServerToken(ada, server->url(), before));

  // replace-token keeps the account and writes a new token with owner-only permissions. The old
  // token is then answered with 401, while the new one works.
  ToolResult r = tool(ada, {"replace-token"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "account=" + std::to_string(before.account) + "\n");
  ServerToken after;
  ASSERT_TRUE(readServerToken(ada, server->url(), after));
  EXPECT_EQ(after.account, before.account);
  EXPECT_NE(after.token, before.token);
  struct stat info {};
  ASSERT_EQ(stat(ada.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(get("/v1/me", before.token).status, 401);
  EXPECT_EQ(tool(ada, {"achievements"}).status, 0);

  // The administrator's token replaces nothing; a player's revokes nothing.
  EXPECT_EQ(tool(adminTokenFile, {"replace-token"}).status, 2);
  // The administrator's token cannot be replaced (status 2), and a player cannot revoke (status 1,
  // with a message naming the administrator).
  ToolResult notAdmin = tool(ada, {"revoke-token", std::to_string(before.account)});
  EXPECT_EQ(notAdmin.status, 1);
  EXPECT_NE(notAdmin.err.find("administrator"), std::string::npos) << notAdmin.err;

  // A second revoke finds no token, and the player's tool then fails with a message about the
  // token being replaced or revoked.
  r = tool(adminTokenFile, {"revoke-token", std::to_string(before.account)});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "revoked\n");
  EXPECT_EQ(tool(adminTokenFile, {"revoke-token", std::to_string(before.account)}).out, "the account has no token\n");
  ToolResult refused = tool(ada, {"achievements"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("replaced or revoked"), std::string::npos) << refused.err;
}
}  // namespace
