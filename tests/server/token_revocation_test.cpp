// Tokens that stop working: a player replaces their own, the administrator
// revokes an account's. The account and its rows stay either way.
#include "server_fixture.hpp"

namespace {
TEST_F(ServerFixture, APlayerReplacesTheirTokenAndTheOldOneIsRefused) {
  Player ada = registerPlayer("ada");
  Solution s = referenceSolution(0);
  uploadAll(0, s, ada.token);

  Reply replaced = request("POST", "/v1/me/token", ada.token);
  ASSERT_EQ(replaced.status, 200) << replaced.body.dump();
  EXPECT_EQ(replaced.body["account"], ada.account);
  std::string fresh = replaced.body["token"];
  EXPECT_NE(fresh, ada.token);

  Reply old = get("/v1/me", ada.token);
  EXPECT_EQ(old.status, 401);
  EXPECT_NE(old.body.value("error", "").find("replaced or revoked"), std::string::npos) << old.body.dump();
  // The old token cannot replace the new one either.
  EXPECT_EQ(request("POST", "/v1/me/token", ada.token).status, 401);
  EXPECT_EQ(get("/v1/me", fresh).body["account"], ada.account);
  EXPECT_EQ(get("/v1/boards/level0moves/entries?request=around", fresh).body["entries"].size(), 1u);
  // Neither the administrator nor nobody has a token of their own to replace.
  EXPECT_EQ(request("POST", "/v1/me/token", adminToken).status, 403);
  EXPECT_EQ(request("POST", "/v1/me/token").status, 401);
}

TEST_F(ServerFixture, TheAdministratorRevokesAnAccountsToken) {
  Player ada = registerPlayer("ada"), bob = registerPlayer("bob");
  Solution s = referenceSolution(0);
  uploadAll(0, s, ada.token);
  // Only the administrator revokes.
  EXPECT_EQ(post("/v1/admin/revoke-token", json{{"account", ada.account}}, bob.token).status, 403);

  Reply revoked = post("/v1/admin/revoke-token", json{{"account", ada.account}}, adminToken);
  ASSERT_EQ(revoked.status, 200) << revoked.body.dump();
  EXPECT_EQ(revoked.body["revoked"], true);
  EXPECT_EQ(get("/v1/me", ada.token).status, 401);
  EXPECT_EQ(upload("level0moves", s.words, s.verdict.moves, ada.token, "force-update").status, 401);
  // A second time there is nothing left to revoke; bob is untouched; ada's rows stay.
  EXPECT_EQ(post("/v1/admin/revoke-token", json{{"account", ada.account}}, adminToken).body["revoked"], false);
  EXPECT_EQ(get("/v1/me", bob.token).status, 200);
  EXPECT_EQ(get("/v1/boards/level0moves").body["count"], 1);
}
}  // namespace
