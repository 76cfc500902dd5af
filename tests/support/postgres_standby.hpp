#pragma once
// A hot standby of a PostgresCluster: a copy taken with pg_basebackup into a
// folder of its own, streaming the primary's WAL through a replication slot
// (so that the primary keeps what a stopped standby has not received yet)
// and answering reads on its own Unix socket.

#include <cstdlib>
#include <string>

#include "support/postgres_cluster.hpp"

class PostgresStandby {
 public:
  explicit PostgresStandby(const PostgresCluster& primary) : options_(primary.serverOptions()) { ok_ = setUp(primary); }
  ~PostgresStandby() {
    if (ok_) stop(true);
  }
  PostgresStandby(const PostgresStandby&) = delete;
  PostgresStandby& operator=(const PostgresStandby&) = delete;

  bool ok() const { return ok_; }
  const std::string& reason() const { return reason_; }

  bool start() {
    return sh(std::string(PostgresCluster::kBin) + "/pg_ctl -D " + data() + " -l " + folder_.file("postgres.log") +
              " -w -t 60 -o \"-k " + folder_.path() + " " + options_ + "\" start >/dev/null 2>&1");
  }
  // Immediate: the standby dies at once, as when its host fails.
  bool stop(bool immediate = false) {
    return sh(std::string(PostgresCluster::kBin) + "/pg_ctl -D " + data() + " -m " +
              (immediate ? "immediate" : "fast") + " -w stop >/dev/null 2>&1");
  }
  std::string conninfo(const std::string& database) const {
    return "host=" + folder_.path() + " port=5432 user=zarbolt dbname=" + database;
  }

 private:
  bool setUp(const PostgresCluster& primary) {
    if (folder_.path().empty()) return fail("no temporary folder");
    if (geteuid() == 0) {
      asUser_ = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
      if (chown(folder_.path().c_str(), 65534, 65534) != 0) return fail("cannot hand the folder to nobody");
    }
    // -R writes standby.signal and primary_conninfo; -C -S makes the slot.
    if (!sh(std::string(PostgresCluster::kBin) + "/pg_basebackup -D " + data() + " -d 'host=" + primary.folder() +
            " port=5432 user=zarbolt' -R -C -S standby -X stream -c fast --no-sync >" + folder_.file("basebackup.log") +
            " 2>&1"))
      return fail("pg_basebackup failed: " + readBytes(folder_.file("basebackup.log")));
    if (!start()) return fail("the standby did not start: " + readBytes(folder_.file("postgres.log")));
    return true;
  }
  std::string data() const { return folder_.file("data"); }
  bool sh(const std::string& command) { return std::system((asUser_ + command).c_str()) == 0; }
  bool fail(const std::string& why) {
    reason_ = why;
    return false;
  }

  std::string options_;
  TempFolder folder_;
  std::string asUser_;
  bool ok_ = false;
  std::string reason_;
};
