/*
 * Sets up each test's world: a global googletest environment creates one PostgresCluster before
 * any test runs and deletes it after all have run, and cluster() hands it out.
 * ServerFixture::SetUp makes a fresh database for the test, writes the admin token to a file and
 * then starts the server on that database. request and requestAt send one HTTP call and turn the
 * answer into a Reply, and registerPlayer, upload and uploadAll build on post. referenceSolution
 * reads a level's solution file and verifies it locally, so tests know its true scores.
 */
#include "server_fixture.hpp"

#include <fstream>

#include "online/leaderboard_names.hpp"

namespace {
PostgresCluster* theCluster = nullptr;

class ClusterEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { theCluster = new PostgresCluster(); }
  void TearDown() override {
    delete theCluster;
    theCluster = nullptr;
  }
};
// Registering during static initialization makes the environment run without any code in main;
// googletest takes ownership of the pointer.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);

// Joined with the process id, e.g. pid 4242 on its third test gives database "t4242_3".
int databaseCounter = 0;
}  // namespace

PostgresCluster& cluster() { return *theCluster; }

std::vector<int32_t> packBoard(const std::vector<std::string>& rows, int level) {
  return packSolution(boardMonsterTypes(rows), isDarkLevel(level));
}

Solution referenceSolution(int level) {
  char name[64];
  std::snprintf(name, sizeof name, "%s/data/solutions/level-%02d.txt", ZARBOLT_SOURCE_DIR, level);
  Solution s;
  s.words = packBoard(readBoardFile(name), level);
  HeadlessRunner runner;
  s.verdict = verifySolution(runner, level, s.words);
  EXPECT_TRUE(s.verdict.accepted) << s.verdict.reason;
  return s;
}

void ServerFixture::SetUp() {
  // A fatal failure here keeps the test body from running when the cluster did not come up.
  ASSERT_TRUE(theCluster && theCluster->ok()) << (theCluster ? theCluster->reason() : "no cluster");
  database = "t" + std::to_string(getpid()) + "_" + std::to_string(++databaseCounter);
  ASSERT_TRUE(cluster().createDatabase(database));
  conninfo = cluster().conninfo(database);
  adminToken = std::string(64, 'a');
  adminTokenFile = folder.file("admin.token");
  {
    std::ofstream out(adminTokenFile);
    out << adminToken << "\n";
  }
  // Leaves the token file readable and writable by its owner only.
  chmod(adminTokenFile.c_str(), 0600);
  startServer();
}

void ServerFixture::startServer(int port, std::vector<std::string> extra) {
  // The old process goes first, so a restart on the same port, as after a kill, finds that port
  // free.
  server.reset();
  // The summaries every player shares follow each change at once, as the tests read them right after.
  extra.insert(extra.end(), {"--admin-token-file", adminTokenFile, "--summary-seconds", "0"});
  server = std::make_unique<ServerProcess>(ZARBOLT_BINARY_DIR "/zarbolt-server", conninfo, port, extra);
  // An empty url means the process did not start; this ASSERT returns from startServer only, so
  // the calling test goes on.
  ASSERT_FALSE(server->url().empty()) << "the server did not start";
}

Reply ServerFixture::request(const std::string& method, const std::string& path, const std::string& token,
                             const std::string& body) {
  return requestAt(server->port(), method, path, token, body);
}

Reply ServerFixture::requestAt(int port, const std::string& method, const std::string& path, const std::string& token,
                               const std::string& body, const httplib::Headers& extra) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5, 0);
  client.set_read_timeout(20, 0);
  httplib::Headers headers = extra;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  httplib::Request req;
  req.method = method;
  req.path = path;
  req.headers = headers;
  if (!body.empty()) {
    req.body = body;
    req.set_header("Content-Type", "application/json");
  }
  httplib::Result r = client.send(req);
  Reply reply;
  // With no answer at all, the Reply keeps status 0 and a null body.
  if (!r) return reply;
  reply.status = r->status;
  // Parsing without exceptions turns a body that is not JSON into a discarded value instead of
  // throwing, so callers check is_object before reading fields.
  reply.body = json::parse(r->body, nullptr, false);
  if (r->has_header("Retry-After")) reply.retryAfter = r->get_header_value("Retry-After");
  return reply;
}

Player ServerFixture::registerPlayer(const std::string& name) {
  Reply r = post("/v1/accounts", json{{"name", name}});
  EXPECT_EQ(r.status, 201) << r.body.dump();
  Player p;
  // On a refused registration the Player keeps account 0 and an empty token.
  if (r.status == 201) {
    p.account = r.body["account"].get<uint32_t>();
    p.token = r.body["token"].get<std::string>();
  }
  return p;
}

Reply ServerFixture::upload(const std::string& board, const std::vector<int32_t>& words, int32_t score,
                            const std::string& token, const std::string& method) {
  return post("/v1/boards/" + board + "/entries", json{{"score", score}, {"method", method}, {"details", words}}, token);
}

void ServerFixture::uploadAll(int level, const Solution& s, const std::string& token, const std::string& method) {
  // Indexed by k, which is cast to the BoardKind of the board each score is uploaded to.
  const int32_t scores[3] = {s.verdict.monsters, s.verdict.tiles, s.verdict.moves};
  for (int k = 0; k < 3; ++k) {
    Reply r = upload(leaderboardName(level, static_cast<BoardKind>(k)), s.words, scores[k], token, method);
    ASSERT_EQ(r.status, 200) << r.body.dump();
  }
}
