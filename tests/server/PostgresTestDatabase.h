#pragma once
// A throwaway PostgreSQL schema for one test, in the database BW_TEST_POSTGRES names (scripts/test
// starts a private cluster and sets it). Each instance makes its own schema and drops it after,
// so tests do not see each other's rows.
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace bw::test {

class PostgresTestDatabase {
 public:
  /// The base address, or empty when no test database is configured.
  static std::string BaseUrl() {
    const char* url = std::getenv("BW_TEST_POSTGRES");
    return url ? url : "";
  }

  PostgresTestDatabase() {
    static std::atomic<int> counter{0};
    schema = "t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    Exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    ok = Exec("CREATE SCHEMA " + schema);
  }
  ~PostgresTestDatabase() { Exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE"); }
  PostgresTestDatabase(const PostgresTestDatabase&) = delete;
  PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

  bool Ok() const { return ok; }
  /// The address of this test's schema (it is first on the search path).
  std::string Url() const {
    const std::string base = BaseUrl();
    return base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" +
           schema;
  }
  /// Runs one statement in the test database (set-up and tampering in tests).
  bool Exec(const std::string& sql) const {
    PGconn* conn = PQconnectdb(BaseUrl().c_str());
    bool done = false;
    if (PQstatus(conn) == CONNECTION_OK) {
      PQsetNoticeProcessor(
          conn, [](void*, const char*) {}, nullptr);
      PGresult* r = PQexec(conn, sql.c_str());
      done = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
      PQclear(r);
    }
    PQfinish(conn);
    return done;
  }
  const std::string& Schema() const { return schema; }

 private:
  std::string schema;
  bool ok = false;
};

}  // namespace bw::test
