#pragma once
// One PostgreSQL cluster for the whole test program, a fresh database and a
// real zarbolt-server on 127.0.0.1 for every test, and a client to talk to it.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "check_command.hpp"
#include "language/headless_runner.hpp"
#include "language/level_index.hpp"
#include "language/solution_verdict.hpp"
#include "support/postgres_cluster.hpp"
#include "support/server_process.hpp"
#include "support/temp_folder.hpp"

using nlohmann::json;

// The cluster, started once by the test program's environment.
PostgresCluster& cluster();

struct Reply {
  int status = 0;  // 0: no answer
  json body;
  std::string retryAfter;  // the Retry-After header, when there is one
};

struct Player {
  uint32_t account = 0;
  std::string token;
};

// A reference solution of the level as packed words, with its true scores.
struct Solution {
  std::vector<int32_t> words;
  SolutionVerdict verdict;
};
Solution referenceSolution(int level);
std::vector<int32_t> packBoard(const std::vector<std::string>& rows, int level);

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { server.reset(); }

  // Starts (or starts again) the server on this test's database; port 0 takes a free one.
  void startServer(int port = 0, std::vector<std::string> extra = {});

  Reply request(const std::string& method, const std::string& path, const std::string& token = "",
                const std::string& body = "");
  // The same to the server on that port, with further header lines.
  Reply requestAt(int port, const std::string& method, const std::string& path, const std::string& token = "",
                  const std::string& body = "", const httplib::Headers& extra = {});
  Reply get(const std::string& path, const std::string& token = "") { return request("GET", path, token); }
  Reply post(const std::string& path, const json& body, const std::string& token = "") {
    return request("POST", path, token, body.dump());
  }
  Player registerPlayer(const std::string& name);
  // Uploads the words with the claimed score on the board.
  Reply upload(const std::string& board, const std::vector<int32_t>& words, int32_t score, const std::string& token,
               const std::string& method = "keep-best");
  // Uploads a reference solution to the level's three boards with its true scores.
  void uploadAll(int level, const Solution& s, const std::string& token, const std::string& method = "keep-best");

  std::string database;
  std::string conninfo;
  TempFolder folder;
  std::string adminToken;
  std::string adminTokenFile;
  std::unique_ptr<ServerProcess> server;
};
