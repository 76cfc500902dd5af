#include "server/migrations.hpp"

#include "online/achievement_names.hpp"
#include "online/leaderboard_names.hpp"
#include "server/board_summaries.hpp"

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
void createSharedRateLimits(pqxx::work& w) {
  // The rate limits of every server on this database. Unlogged: buckets lost
  // in a crash only start full again, and taking a token writes no WAL. The
  // free space on each page lets an update stay on its page (no index moves).
  w.exec(R"sql(
    CREATE UNLOGGED TABLE rate_buckets(
      key text PRIMARY KEY,
      tokens double precision NOT NULL,
      updated timestamptz NOT NULL,
      full_at timestamptz NOT NULL) WITH (fillfactor = 50);
    -- Takes one token from the bucket: 0 when taken, else the seconds until one is there.
    CREATE FUNCTION take_rate_token(bucket text, per_second double precision, burst double precision)
    RETURNS double precision LANGUAGE plpgsql AS $$
    DECLARE
      have double precision;
      at timestamptz;
    BEGIN
      FOR attempt IN 1..2 LOOP
        SELECT least(burst, tokens + greatest(0, extract(epoch FROM clock_timestamp() - updated)::double precision)
                                     * per_second),
               greatest(updated, clock_timestamp())
          INTO have, at FROM rate_buckets WHERE key = bucket FOR UPDATE;
        EXIT WHEN FOUND;
        -- A new bucket starts full; another server may be making it at the same moment.
        INSERT INTO rate_buckets VALUES (bucket, burst, clock_timestamp(), clock_timestamp())
          ON CONFLICT (key) DO NOTHING;
      END LOOP;
      IF have IS NULL THEN
        RAISE EXCEPTION 'rate bucket % could not be made', bucket;
      END IF;
      IF have < 1 THEN
        RETURN (1 - have) / per_second;
      END IF;
      UPDATE rate_buckets SET tokens = have - 1, updated = at,
                              full_at = at + make_interval(secs => (burst - have + 1) / per_second)
        WHERE key = bucket;
      RETURN 0;
    END $$;
  )sql");
}

void createRevokedTokens(pqxx::work& w) {
  // Digests of tokens replaced by their player or revoked by the
  // administrator: they are refused with that reason rather than as unknown.
  w.exec(R"sql(
    CREATE TABLE revoked_tokens(
      token_hash text PRIMARY KEY,
      account bigint NOT NULL REFERENCES accounts(id),
      revoked_at timestamptz NOT NULL DEFAULT now());
  )sql");
}
void createBoardSummaries(pqxx::work& w) {
  // What the score panels show of each board, kept by the transaction that
  // changes the board: reading all of them never goes through the entries.
  // The rows per score let a change of the score range count the buckets
  // again without them too. The index by account finds the developer's, a
  // player's own and their friends' rows on every board at once.
  w.exec(R"sql(
    CREATE TABLE board_score_counts(
      board int NOT NULL REFERENCES boards(id),
      score int NOT NULL,
      rows int NOT NULL,
      PRIMARY KEY(board, score));
    CREATE TABLE board_summaries(
      board int PRIMARY KEY REFERENCES boards(id),
      rows int NOT NULL,
      min_score int,
      max_score int,
      buckets int[] NOT NULL,
      top text NOT NULL,
      top_last int);
    CREATE INDEX entries_by_account ON entries(account);
  )sql");
  for (const auto& row : w.exec("SELECT id FROM boards ORDER BY id")) rebuildBoardSummary(w, row[0].as<int>());
}

void countAccountWrites(pqxx::work& w) {
  // Each account's writes, counted: a read replica serves an account's reads
  // only once it holds them all, so a player sees their own new score at once.
  w.exec("ALTER TABLE accounts ADD COLUMN writes bigint NOT NULL DEFAULT 0");
}

void createPublishedPuzzles(pqxx::work& w) {
  // The players' published puzzles, kept in their shared form, and who has
  // fetched each. Plays and solvers are counted on the puzzle's row by the
  // transactions that change them, so a page of the list reads one index
  // and never a board's entries. A puzzle's three boards live beside the
  // level boards, with a level of -1 and the puzzle they belong to.
  w.exec(R"sql(
    CREATE TABLE puzzles(
      id text PRIMARY KEY CHECK (id ~ '^[0-9a-f]{16}$'),
      title text NOT NULL,
      author text NOT NULL,
      dark boolean NOT NULL,
      account bigint NOT NULL REFERENCES accounts(id),
      published timestamptz NOT NULL DEFAULT clock_timestamp(),
      text text NOT NULL,
      bytes int NOT NULL,
      plays int NOT NULL DEFAULT 0,
      solvers int NOT NULL DEFAULT 0);
    CREATE INDEX puzzles_by_account ON puzzles(account);
    CREATE INDEX puzzles_new ON puzzles(published DESC, id);
    CREATE INDEX puzzles_plays ON puzzles(plays DESC, published DESC, id);
    CREATE INDEX puzzles_solved ON puzzles(solvers DESC, published DESC, id);
    CREATE TABLE puzzle_plays(
      puzzle text NOT NULL REFERENCES puzzles(id),
      account bigint NOT NULL REFERENCES accounts(id),
      PRIMARY KEY(puzzle, account));
    ALTER TABLE boards ADD COLUMN puzzle text REFERENCES puzzles(id);
    CREATE INDEX boards_by_puzzle ON boards(puzzle) WHERE puzzle IS NOT NULL;
  )sql");
}

void countSummaryChanges(pqxx::work& w) {
  // Each board's summary counts its changes: the servers notice a change of
  // any board from the sum, without reading the summaries themselves. The
  // count moves under the board's own lock, so it only ever grows.
  w.exec(R"sql(
    ALTER TABLE board_summaries ADD COLUMN changes bigint NOT NULL DEFAULT 0;
    CREATE FUNCTION count_summary_change() RETURNS trigger LANGUAGE plpgsql AS $$
    BEGIN
      NEW.changes := CASE WHEN TG_OP = 'UPDATE' THEN OLD.changes + 1 ELSE 1 END;
      RETURN NEW;
    END $$;
    CREATE TRIGGER board_summary_changes BEFORE INSERT OR UPDATE ON board_summaries
      FOR EACH ROW EXECUTE FUNCTION count_summary_change();
  )sql");
  // A connection keeps the plan of its first calls, made while the buckets'
  // table was empty: a scan of the whole table, which then grows with every
  // client. Without scans, the plan it keeps takes one row by the index.
  w.exec("ALTER FUNCTION take_rate_token(text, double precision, double precision) SET enable_seqscan = off");
}
}  // namespace

const std::vector<Migration>& migrations() {
  static const std::vector<Migration> steps = {
      {1, "accounts, boards, entries, friends, achievements", createTables},
      {2, "upload history", createUploadHistory},
      {3, "rate limits shared by the servers of one database", createSharedRateLimits},
      {4, "revoked tokens", createRevokedTokens},
      {5, "board summaries kept by every change of a board", createBoardSummaries},
      {6, "a count of each account's writes, for reads from a replica", countAccountWrites},
      {7, "published puzzles, their plays and their boards", createPublishedPuzzles},
      {8, "a count of each board summary's changes; the rate limits' plan by key", countSummaryChanges},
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
