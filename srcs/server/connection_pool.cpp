/*
 * Lends out up to size_ database connections, opening them only when none is idle and keeping
 * returned ones for reuse, and runs callbacks on one inside a transaction or in autocommit mode.
 * acquire and release share open_, idle_ and freed_ under lock_: open_ counts connections idle or
 * lent out, so callers wait only when none is idle and the cap is reached. Each acquire is matched
 * by one release, with nullptr when the connection is dropped. transact retries once when a
 * connection breaks before the commit.
 */
#include "server/connection_pool.hpp"

#include <utility>

ConnectionPool::ConnectionPool(std::string conninfo, size_t size) : conninfo_(std::move(conninfo)), size_(size) {}

ConnectionPool::~ConnectionPool() = default;

std::unique_ptr<pqxx::connection> ConnectionPool::acquire() {
  std::unique_lock<std::mutex> hold(lock_);
  // Idle connections come first; a new one is opened only while open_ is below size_.
  freed_.wait(hold, [&] { return !idle_.empty() || open_ < size_; });
  if (!idle_.empty()) {
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
  }
  ++open_;
  // The slot is reserved before unlocking, so a slow connect does not block other callers yet
  // cannot exceed the cap.
  hold.unlock();
  try {
    return std::make_unique<pqxx::connection>(conninfo_);
  } catch (const std::exception&) {
    // libpq's message may quote the connection string: say only what happened.
    hold.lock();
    // Gives the reserved slot back and wakes one waiter, who may try to open a connection itself.
    --open_;
    freed_.notify_one();
    throw DatabaseUnavailable("the database cannot be reached; nothing was stored");
  }
}

void ConnectionPool::release(std::unique_ptr<pqxx::connection> connection) {
  std::lock_guard<std::mutex> hold(lock_);
  // A null connection was dropped: its slot is freed instead of being pooled.
  if (connection)
    idle_.push_back(std::move(connection));
  else
    --open_;
  freed_.notify_one();
}

void ConnectionPool::discardIdle() {
  std::vector<std::unique_ptr<pqxx::connection>> closing;
  {
    std::lock_guard<std::mutex> hold(lock_);
    closing.swap(idle_);
    // The idle connections close when closing leaves scope, after the lock is released.
    open_ -= closing.size();
    freed_.notify_all();
  }
}

void ConnectionPool::transact(const std::function<void(pqxx::work&)>& work) {
  // At most two passes: only a broken connection before commit on the first attempt reaches the
  // next iteration.
  for (int attempt = 0;; ++attempt) {
    auto connection = acquire();
    bool committing = false;
    try {
      {
        pqxx::work transaction(*connection);
        work(transaction);
        committing = true;
        transaction.commit();
      }
      release(std::move(connection));
      return;
    } catch (const pqxx::in_doubt_error&) {
      release(nullptr);
      throw DatabaseUnavailable("the database went away while committing; the change may or may not be stored");
    } catch (const pqxx::broken_connection&) {
      release(nullptr);
      // Before the commit nothing was stored: one more try on a fresh connection.
      if (committing || attempt > 0) throw DatabaseUnavailable("the database went away; nothing was stored");
    } catch (...) {
      // A failed statement: the transaction rolled back, the connection is still good.
      bool usable = connection->is_open();
      release(usable ? std::move(connection) : nullptr);
      throw;
    }
  }
}

void ConnectionPool::autocommit(const std::function<void(pqxx::nontransaction&)>& work) {
  auto connection = acquire();
  try {
    {
      pqxx::nontransaction statements(*connection);
      work(statements);
    }
    release(std::move(connection));
  } catch (const pqxx::broken_connection&) {
    release(nullptr);
    throw DatabaseUnavailable("the database went away");
  } catch (...) {
    bool usable = connection->is_open();
    release(usable ? std::move(connection) : nullptr);
    throw;
  }
}
