#include "server/migrations.hpp"

#include "online/achievement_names.hpp"
#include "online/leaderboard_names.hpp"

namespace {
// Any constant: the key of the advisory lock that serialises migrations.
constexpr long long kMigrationLock = 0x5A0B0016;

void createTables(pqxx::work& w) {
  w.exec(R"sql(
    CREATE SEQUENCE account_ids START 1000 MAXVALUE 4294967295;
    CREATE TABLE accounts(
      id bigint PRIMARY KEY CHECK (id BETWEEN 1 AND 4294967295),
      name text NOT NULL,
      token_hash text UNIQUE,
      created_at timestamptz NOT NULL DEFAULT now());
    CREATE TABLE boards(
      id serial PRIMARY KEY,
      name text NOT NULL UNIQUE,
      level int NOT NULL,
      kind int NOT NULL);
    CREATE SEQUENCE entry_seq;
    CREATE TABLE entries(
      board int NOT NULL REFERENCES boards(id),
      account bigint NOT NULL REFERENCES accounts(id),
      score int NOT NULL,
      details int[] NOT NULL,
      seq bigint NOT NULL,
      PRIMARY KEY(board, account));
    CREATE INDEX entries_rank ON entries(board, score, seq);
    CREATE TABLE friends(
      account bigint NOT NULL REFERENCES accounts(id),
      friend bigint NOT NULL,
      PRIMARY KEY(account, friend));
    CREATE TABLE achievements(
      account bigint NOT NULL REFERENCES accounts(id),
      name text NOT NULL,
      PRIMARY KEY(account, name));
  )sql");
  for (const std::string& name : allLeaderboardNames()) {
    int level = 0;
    BoardKind kind = BoardKind::Monsters;
    parseLeaderboardName(name, level, kind);
    w.exec_params("INSERT INTO boards(name, level, kind) VALUES($1, $2, $3)", name, level, static_cast<int>(kind));
  }
  w.exec_params("INSERT INTO accounts(id, name) VALUES($1, $2)", static_cast<long long>(kDeveloperAccountId),
                std::string(kDeveloperName));
}

void createUploadHistory(pqxx::work& w) {
  // Every upload that changed a board, for audits and for checking that an
  // accepted upload is stored exactly once.
  w.exec(R"sql(
    CREATE TABLE uploads(
      id bigserial PRIMARY KEY,
      board int NOT NULL REFERENCES boards(id),
      account bigint NOT NULL,
      score int NOT NULL,
      forced boolean NOT NULL,
      at timestamptz NOT NULL DEFAULT now());
    CREATE INDEX uploads_by_account ON uploads(account);
  )sql");
}
}  // namespace

const std::vector<Migration>& migrations() {
  static const std::vector<Migration> steps = {
      {1, "accounts, boards, entries, friends, achievements", createTables},
      {2, "upload history", createUploadHistory},
  };
  return steps;
}

int migrate(pqxx::connection& connection) {
  {
    pqxx::work w(connection);
    w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
    w.exec("CREATE TABLE IF NOT EXISTS schema_migrations(number int PRIMARY KEY, what text NOT NULL, "
           "applied_at timestamptz NOT NULL DEFAULT now())");
    w.commit();
  }
  int applied = 0;
  for (const Migration& m : migrations()) {
    pqxx::work w(connection);
    w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
    if (!w.exec_params("SELECT 1 FROM schema_migrations WHERE number = $1", m.number).empty()) continue;
    m.apply(w);
    w.exec_params("INSERT INTO schema_migrations(number, what) VALUES($1, $2)", m.number, std::string(m.what));
    w.commit();
    ++applied;
  }
  return applied;
}
