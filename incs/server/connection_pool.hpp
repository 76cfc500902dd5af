#pragma once
// PostgreSQL connections shared by the request threads. A connection is made
// when one is needed and none is free; one that broke is thrown away, and a
// transaction that failed on a dead connection before it tried to commit is
// run again once on a fresh one (nothing of it can have been stored).

#include <pqxx/pqxx>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The database could not be reached, or went away during a request.
struct DatabaseUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ConnectionPool {
 public:
  // The connection string is a secret (it may hold a password): it is never
  // logged nor put in an error message.
  ConnectionPool(std::string conninfo, size_t size);
  ~ConnectionPool();

  // Runs work in one transaction and commits it when work returns. Throws
  // DatabaseUnavailable when the database cannot be reached.
  void transact(const std::function<void(pqxx::work&)>& work);
  // Runs work's statements each on its own, with no transaction around them:
  // one round trip for one statement where transact takes three (BEGIN and
  // COMMIT). Nothing is tried again: a failure throws as transact does.
  void autocommit(const std::function<void(pqxx::nontransaction&)>& work);
  // Closes the connections waiting unused: after the database went away they
  // are all broken, and each would fail a request before being thrown away.
  void discardIdle();

 private:
  std::unique_ptr<pqxx::connection> acquire();
  void release(std::unique_ptr<pqxx::connection> connection);

  std::string conninfo_;
  size_t size_;
  size_t open_ = 0;
  std::mutex lock_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
};
