#pragma once
// A throwaway PostgreSQL cluster in a temporary folder, reached through a Unix
// socket in that folder (no TCP port). Debian's PostgreSQL 15 refuses to run
// as root, so as root the cluster runs as "nobody" in a folder it owns.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <pqxx/pqxx>
#include <string>

#include "support/temp_folder.hpp"

class PostgresCluster {
 public:
  static constexpr const char* kBin = "/usr/lib/postgresql/15/bin";

  // Durable: every commit waits for its WAL on disk, as a real host's would;
  // the tests leave that out to be fast.
  explicit PostgresCluster(bool durable = false) : durable_(durable) { ok_ = setUp(); }
  ~PostgresCluster() {
    if (ok_) stop();
  }
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  bool ok() const { return ok_; }
  const std::string& reason() const { return reason_; }
  const std::string& folder() const { return folder_.path(); }

  bool start() {
    return sh(std::string(kBin) + "/pg_ctl -D " + data() + " -l " + folder_.file("postgres.log") +
              " -w -t 30 -o \"-k " + folder_.path() + " " + serverOptions() + "\" start >/dev/null 2>&1");
  }
  // The settings the cluster runs with (a standby of it needs the same).
  std::string serverOptions() const {
    return std::string("-c listen_addresses='' -c max_connections=200") +
           (durable_ ? "" : " -c fsync=off -c synchronous_commit=off -c full_page_writes=off");
  }
  // Fast shutdown: open sessions are ended, as when the database host goes down.
  bool stop() { return sh(std::string(kBin) + "/pg_ctl -D " + data() + " -m fast -w stop >/dev/null 2>&1"); }

  std::string conninfo(const std::string& database) const {
    return "host=" + folder_.path() + " port=5432 user=zarbolt dbname=" + database;
  }
  // A fresh, empty database (names are the test's own: letters, digits, _).
  bool createDatabase(const std::string& name) {
    try {
      pqxx::connection c(conninfo("postgres"));
      pqxx::nontransaction w(c);
      w.exec("CREATE DATABASE " + name + " TEMPLATE template0");
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

 private:
  bool setUp() {
    if (folder_.path().empty()) return fail("no temporary folder");
    if (access((std::string(kBin) + "/initdb").c_str(), X_OK) != 0)
      return fail(std::string("no PostgreSQL 15 in ") + kBin + " (install the postgresql package)");
    if (geteuid() == 0) {
      asUser_ = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
      if (chown(folder_.path().c_str(), 65534, 65534) != 0) return fail("cannot hand the folder to nobody");
    }
    if (!sh(std::string(kBin) + "/initdb -D " + data() + " -U zarbolt --auth=trust -E UTF8 --no-sync >" +
            folder_.file("initdb.log") + " 2>&1"))
      return fail("initdb failed: " + readBytes(folder_.file("initdb.log")));
    if (!start()) return fail("the cluster did not start: " + readBytes(folder_.file("postgres.log")));
    return true;
  }
  std::string data() const { return folder_.file("data"); }
  bool sh(const std::string& command) { return std::system((asUser_ + command).c_str()) == 0; }
  bool fail(const std::string& why) {
    reason_ = why;
    return false;
  }

  TempFolder folder_;
  bool durable_ = false;
  std::string asUser_;
  bool ok_ = false;
  std::string reason_;
};
