#include "server/read_connections.hpp"

#include <type_traits>

#include <utility>

namespace {
// How long reads stay on the primary after the replica failed one.
constexpr auto kRetryAfter = std::chrono::seconds(1);

// The replica does not hold all of the reader's writes yet.
struct Behind {};

// SQLSTATE classes that say the replica itself is unwell rather than the
// statement: connection failures, and a server shutting down or starting up.
bool replicaOutage(const pqxx::sql_error& e) {
  const std::string state = e.sqlstate();
  return state.compare(0, 2, "08") == 0 || state.compare(0, 3, "57P") == 0;
}
}  // namespace

ReadConnections::ReadConnections(ConnectionPool& primary) : primary_(primary) {}

ReadConnections::ReadConnections(ConnectionPool& primary, std::string replicaConninfo, size_t size, Log log)
    : primary_(primary),
      replica_(std::make_unique<ConnectionPool>(std::move(replicaConninfo), size)),
      log_(std::move(log)) {}

bool ReadConnections::tryReplica() {
  if (!down_) return true;
  std::lock_guard<std::mutex> hold(lock_);
  if (!down_) return true;
  // One read at a time finds out whether the replica is back; the others
  // keep to the primary meanwhile rather than wait on it.
  if (probing_ || Clock::now() < retryAt_) return false;
  probing_ = true;
  return true;
}

void ReadConnections::replicaAnswered() {
  if (!down_) return;
  std::lock_guard<std::mutex> hold(lock_);
  probing_ = false;
  if (down_.exchange(false) && log_) log_("the read replica answers again: board reads go to it");
}

void ReadConnections::replicaFailed() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    probing_ = false;
    retryAt_ = Clock::now() + kRetryAfter;
    if (!down_.exchange(true) && log_) log_("the read replica cannot be reached: board reads go to the primary");
  }
  replica_->discardIdle();
}

template <class Work>
void ReadConnections::route(const Reader& reader, const std::function<void(Work&)>& work) {
  if (replica_ && !reader.primaryOnly && tryReplica()) {
    try {
      auto run = [&](Work& w) {
        if (reader.account != 0) {
          // Statements on a standby see its replay only move forward: once
          // the count is there, the rows the writes made are there too.
          pqxx::result r = w.exec_params("SELECT writes FROM accounts WHERE id = $1",
                                         static_cast<long long>(reader.account));
          if (r.empty() || r[0][0].as<long long>() < reader.writes) throw Behind{};
        }
        work(w);
      };
      if constexpr (std::is_same_v<Work, pqxx::work>)
        replica_->transact(run);
      else
        replica_->autocommit(run);
      replicaAnswered();
      return;
    } catch (const Behind&) {
      replicaAnswered();  // it answered, only not yet with this player's latest
    } catch (const DatabaseUnavailable&) {
      replicaFailed();
    } catch (const pqxx::broken_connection&) {
      replicaFailed();
    } catch (const pqxx::sql_error& e) {
      // A query cancelled by the replay (a conflict with recovery) or a
      // replica going down: the primary answers this one.
      if (replicaOutage(e))
        replicaFailed();
      else
        replicaAnswered();
    }
  }
  if constexpr (std::is_same_v<Work, pqxx::work>) {
    primary_.transact(work);
  } else {
    // A read is tried again once on a fresh connection, as a transaction would be.
    try {
      primary_.autocommit(work);
    } catch (const DatabaseUnavailable&) {
      primary_.autocommit(work);
    }
  }
}

void ReadConnections::read(const Reader& reader, const std::function<void(pqxx::work&)>& work) {
  route<pqxx::work>(reader, work);
}

void ReadConnections::readStatements(const Reader& reader, const std::function<void(pqxx::nontransaction&)>& work) {
  route<pqxx::nontransaction>(reader, work);
}
