#pragma once
// The server's schema, created and upgraded by the server itself: numbered
// steps, each applied once and in its own transaction, recorded in
// schema_migrations. Servers starting at the same time take turns.

#include <pqxx/pqxx>

#include <functional>
#include <vector>

struct Migration {
  int number;
  const char* what;
  std::function<void(pqxx::work&)> apply;
};

const std::vector<Migration>& migrations();
// Applies the steps the database lacks; returns how many it applied.
int migrate(pqxx::connection& connection);
