// Requests the server refuses: fields of the wrong type or missing on every
// endpoint (a 400 or 404 with its reason, never a 500), and an administrator's
// upload that is refused, which writes nothing at all.
#include <pqxx/pqxx>

#include "online/leaderboard_names.hpp"
#include "server_fixture.hpp"

namespace {
// Sends each malformed request in turn and checks its status and a fragment of its "error" text,
// then checks the database and ada's name to show that none of the requests changed anything.
TEST_F(ServerFixture, MalformedFieldsAreRefusedWithTheirReasonOnEveryEndpoint) {
  Player ada = registerPlayer("ada");
  Solution s = referenceSolution(0);
  const std::string upload = "/v1/boards/level0moves/entries";
  // Starts from a valid upload body and sets each key of extra over it; entry({{"method", 5}})
  // gives score, details and a method of 5.
  auto entry = [&](json extra) {
    json body{{"score", s.verdict.moves}, {"details", s.words}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return body.dump();
  };
  // admin picks the admin token over ada's, and reason only has to appear somewhere inside the
  // reply's "error" text.
  struct Case {
    const char* what;
    std::string method, path;
    bool admin;
    std::string body;
    int status;
    std::string reason;
  } cases[] = {
      {"a number for the method", "POST", upload, false, entry({{"method", 5}}), 400, "\"method\" is not a string"},
      {"a null method", "POST", upload, false, entry({{"method", nullptr}}), 400, "\"method\" is not a string"},
      {"a list for the method", "POST", upload, false, entry({{"method", json::array()}}), 400, "\"method\""},
      {"a null score", "POST", upload, false, entry({{"score", nullptr}}), 400, "\"score\" is not an integer"},
      {"null details", "POST", upload, false, entry({{"details", nullptr}}), 400, "\"details\" is not a list"},
      {"a null word", "POST", upload, false, entry({{"details", {nullptr}}}), 400, "other than integers"},
      {"a text account", "POST", upload, false, entry({{"account", "1000"}}), 400, "\"account\" is not an integer"},
      {"an empty object", "POST", upload, false, "{}", 400, "\"score\" is missing"},
      {"a null body", "POST", upload, false, "null", 400, "not a JSON object"},
      {"a list body", "POST", upload, false, "[]", 400, "not a JSON object"},
      {"no body", "POST", upload, false, "", 400, "not a JSON object"},
      {"a missing account without a name", "POST", upload, true, entry({{"account", 777}}), 404,
       "there is no account 777"},
      {"a number for the name", "POST", upload, true, entry({{"account", 777}, {"name", 5}}), 400,
       "\"name\" is not a string"},
      {"a null name", "POST", upload, true, entry({{"account", 777}, {"name", nullptr}}), 400,
       "\"name\" is not a string"},
      {"a null account", "POST", upload, true, entry({{"account", nullptr}, {"name", "x"}}), 400,
       "\"account\" is not an integer"},
      {"a number as a new name", "POST", "/v1/accounts", false, json{{"name", 5}}.dump(), 400, "\"name\" is not a string"},
      {"no name", "POST", "/v1/accounts", false, "{}", 400, "\"name\" is missing"},
      {"a list as a name", "PUT", "/v1/me", false, json{{"name", json::array()}}.dump(), 400, "\"name\" is not a string"},
      {"null friends", "PUT", "/v1/friends", false, json{{"accounts", nullptr}}.dump(), 400, "\"accounts\" is not a list"},
      {"a text friend", "PUT", "/v1/friends", false, json{{"accounts", {"12"}}}.dump(), 400, "account ids"},
      {"a fractional friend", "PUT", "/v1/friends", false, json{{"accounts", {1.5}}}.dump(), 400, "account ids"},
      {"a friend beyond 64 bits", "PUT", "/v1/friends", false, "{\"accounts\": [18446744073709551615]}", 400,
       "account ids"},
      {"null achievements", "POST", "/v1/achievements", false, json{{"achieved", nullptr}}.dump(), 400,
       "\"achieved\" is not a list"},
      {"a number achievement", "POST", "/v1/achievements", false, json{{"achieved", {5}}}.dump(), 400, "unknown"},
      {"a null account to reset", "POST", "/v1/admin/reset-achievements", true, json{{"account", nullptr}}.dump(), 400,
       "\"account\" is not an integer"},
      {"a missing account to reset", "POST", "/v1/admin/reset-achievements", true, json{{"account", 999999}}.dump(),
       404, "there is no account 999999"},
      {"a text account to revoke", "POST", "/v1/admin/revoke-token", true, json{{"account", "1000"}}.dump(), 400,
       "\"account\" is not an integer"},
      {"a missing account to revoke", "POST", "/v1/admin/revoke-token", true, json{{"account", 999999}}.dump(), 404,
       "there is no account 999999"},
  };
  for (const Case& c : cases) {
    // An empty body sends no body and no Content-Type, which is how the "no body" case reaches the
    // server.
    Reply r = request(c.method, c.path, c.admin ? adminToken : ada.token, c.body);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.dump();
    // A reply that is not an object yields an empty reason, and since no expected reason is empty,
    // the find below then fails and prints the case.
    std::string reason = r.body.is_object() ? r.body.value("error", "") : "";
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
  }
  // Nothing of it was written.
  pqxx::connection c(conninfo);
  pqxx::work w(c);
  // No entries shows that none of the uploads got far enough to store a row.
  EXPECT_EQ(w.exec("SELECT count(*) FROM entries")[0][0].as<int>(), 0);
  // Account 777 stays absent even though several admin uploads named it, some with a name for a
  // new account.
  EXPECT_EQ(w.exec("SELECT count(*) FROM accounts WHERE id = 777")[0][0].as<int>(), 0);
  // Ada's name is unchanged after the PUT /v1/me with a list as the name.
  EXPECT_EQ(get("/v1/me", ada.token).body["name"], "ada");
}

// Checks that admin uploads with a false claim are refused with 422 and write neither a name nor
// an account, and that an accepted one creates the new account.
TEST_F(ServerFixture, ARefusedAdministratorsUploadWritesNoNameNorAccount) {
  Player ada = registerPlayer("ada");
  Solution s = referenceSolution(0);
  // Posts as the administrator for the given account under the given name, with the claimed score.
  auto adminUpload = [&](json account, const std::string& name, int32_t score) {
    return post("/v1/boards/level0moves/entries",
                json{{"score", score}, {"details", s.words}, {"account", account}, {"name", name}}, adminToken);
  };
  // A false claim for an existing player, for the developer and for a new account.
  EXPECT_EQ(adminUpload(ada.account, "mallory", s.verdict.moves + 1).status, 422);
  // The developer account, claimed falsely, must keep kDeveloperName, which the query below reads
  // back.
  EXPECT_EQ(adminUpload(kDeveloperAccountId, "Devious", s.verdict.moves + 1).status, 422);
  // One past ada's id has no account yet, so acceptance would have created one.
  EXPECT_EQ(adminUpload(ada.account + 1, "guest", s.verdict.moves + 1).status, 422);
  EXPECT_EQ(get("/v1/me", ada.token).body["name"], "ada");
  {
    pqxx::connection c(conninfo);
    pqxx::work w(c);
    EXPECT_EQ(w.exec_params("SELECT name FROM accounts WHERE id = $1", static_cast<long long>(kDeveloperAccountId))[0][0]
                  .as<std::string>(),
              kDeveloperName);
    // Two rows, the developer's and ada's, show that the refused upload for the new id created
    // none.
    EXPECT_EQ(w.exec("SELECT count(*) FROM accounts")[0][0].as<int>(), 2) << "the developer and ada";
  }

  // Accepted, the rows of a new account take the id the next registration
  // would have had: that registration takes the one after.
  uint32_t guest = ada.account + 1;
  // The true score is accepted and creates the account ada.account + 1 under "guest".
  Reply accepted = adminUpload(guest, "guest", s.verdict.moves);
  ASSERT_EQ(accepted.status, 200) << accepted.body.dump();
  Player bob = registerPlayer("bob");
  EXPECT_NE(bob.account, 0u);
  // Bob's registration skips the id the guest's upload took.
  EXPECT_NE(bob.account, guest);
  Reply rows = get("/v1/boards/level0moves/entries");
  // Only the guest's accepted upload is on the board.
  ASSERT_EQ(rows.body["entries"].size(), 1u);
  EXPECT_EQ(rows.body["entries"][0]["name"], "guest");
}
}  // namespace
