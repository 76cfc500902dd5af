#pragma once
// Where a board read runs. Without a replica, on the primary with the writes.
// With one (a PostgreSQL streaming standby), on the replica while it answers:
// a read that finds it gone runs on the primary instead, and so do the reads
// of the next second; then one read tries the replica again, and when it
// answers the reads go back to it.
//
// A replica lags the primary by the time its WAL takes to arrive. A player
// must still see their own writes at once: every write of an account counts
// in accounts.writes, the request's token lookup (on the primary) says how
// many there are, and a read for that account runs on the replica only when
// the replica has them all.

#include <pqxx/pqxx>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "server/connection_pool.hpp"

// Whose read it is: the account and the count of its writes on the primary
// (0 and 0 for a reader without a token). A health check asks the primary.
struct Reader {
  uint32_t account = 0;
  long long writes = 0;
  bool primaryOnly = false;
};

class ReadConnections {
 public:
  using Log = std::function<void(const std::string&)>;

  // Every read on the primary.
  explicit ReadConnections(ConnectionPool& primary);
  // Reads on the replica that conninfo reaches (a secret, as for the primary),
  // through at most `size` connections; log hears when reads leave the replica
  // and when they come back to it.
  ReadConnections(ConnectionPool& primary, std::string replicaConninfo, size_t size, Log log);

  // Runs the read in one transaction on the replica or on the primary; throws
  // as ConnectionPool::transact when the primary fails it too. The work may be
  // run twice (the replica failed under it): it must start its results afresh.
  void read(const Reader& reader, const std::function<void(pqxx::work&)>& work);
  // The same with each statement on its own (no BEGIN nor COMMIT around
  // them): for reads whose statements need not see one moment.
  void readStatements(const Reader& reader, const std::function<void(pqxx::nontransaction&)>& work);

  bool hasReplica() const { return replica_ != nullptr; }
  // Whether reads go to the replica at the moment.
  bool onReplica() const { return replica_ && !down_; }

 private:
  using Clock = std::chrono::steady_clock;
  template <class Work>
  void route(const Reader& reader, const std::function<void(Work&)>& work);
  bool tryReplica();
  void replicaAnswered();
  void replicaFailed();

  ConnectionPool& primary_;
  std::unique_ptr<ConnectionPool> replica_;
  Log log_;
  std::mutex lock_;
  std::atomic<bool> down_{false};
  bool probing_ = false;
  Clock::time_point retryAt_;
};
