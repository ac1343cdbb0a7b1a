// OdbcConnection: the connection to the site's MySQL database "orlandb"
// through unixODBC. User and password are settings without a built-in
// value; every value goes into the connection string braced by ODBC's
// rules when it holds a character that would end it, never pasted.
//
// Every statement operation answers its "not connected" result while no
// connection is open, so callers carry on without the server. Failures
// keep their code and text for GetLastError and are logged.
//
// One thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelo::controller::odbc {

inline constexpr int kLevelError = 1;
inline constexpr int kLevelInfo = 4;

using OdbcLog = std::function<void(int level, const std::string& text)>;

struct OdbcSettings {
  std::string driver = "MariaDB Unicode";  // a driver of odbcinst.ini
  std::string server = "127.0.0.1";
  int port = 3306;
  std::string socket;  // a local socket in place of server and port
  std::string database = "orlandb";
  std::string user;
  std::string password;
  int timeout_seconds = 10;  // for the login, the connection and each statement
};

// "Driver=...;Server=...;Port=...;Database=...;Uid=...;Pwd=...;" with each
// value braced where ODBC needs it.
std::string ConnectionString(const OdbcSettings& settings);
// A value as ODBC reads it back unchanged.
std::string OdbcValue(const std::string& value);

struct OdbcRows {
  // What the result's metadata says a column holds.
  enum class Kind { kText, kInteger, kDouble, kBool, kDate, kBlob };
  std::vector<std::string> columns;
  std::vector<Kind> kinds;
  std::vector<std::vector<std::optional<std::string>>> rows;  // NULL is none
};

// The values bound to a statement's "?" marks, in order; none is NULL.
using BoundValues = std::vector<std::optional<std::string>>;

class OdbcConnection {
 public:
  OdbcConnection(OdbcSettings settings, OdbcLog log);
  ~OdbcConnection();
  OdbcConnection(const OdbcConnection&) = delete;
  OdbcConnection& operator=(const OdbcConnection&) = delete;

  // 0 when open; without user or password "No connection params" and -1.
  int Connect();
  bool connected() const { return connection_ != nullptr; }
  // Rows changed, or -1 (not connected, or failed: logged when asked).
  std::int64_t ExecuteUpdate(const std::string& statement, bool log_errors = true);
  // The rows as text, or none (not connected, or failed).
  std::optional<OdbcRows> ExecuteQuery(const std::string& statement);
  // The same with every "?" of the statement bound to a value, so that no
  // value is ever read as SQL whatever the server's escaping mode.
  std::int64_t ExecuteBoundUpdate(const std::string& statement, const BoundValues& values, bool log_errors = true);
  std::optional<OdbcRows> ExecuteBoundQuery(const std::string& statement, const BoundValues& values);
  // Auto-commit off until EndTransaction; false when not connected or
  // refused (logged).
  bool BeginTransaction();
  // Commits, or rolls back, and turns auto-commit on again; false when
  // that failed (logged).
  bool EndTransaction(bool commit);
  // -1 when not connected or no value came back.
  std::int64_t GetLastInsertId();
  int GetLastError(std::string* text = nullptr) const;
  // "ODBC Error #<code> : <text>"; empty when there is no error.
  std::string FormatLastError() const;
  void ClearLastError();
  // 0; logs "ODBC disconnected" when a connection was open.
  int Disconnect();

 private:
  // The statement run, freed on leaving the scope; none after a logged
  // failure.
  class RunStatement;
  void Fail(short handle_type, void* handle, bool log);
  std::optional<OdbcRows> ReadRows(RunStatement& run);
  static std::int64_t ChangedRows(const RunStatement& run);

  OdbcSettings settings_;
  OdbcLog log_;
  // ODBC's environment and connection handles (kept untyped so that no
  // user of this header meets ODBC's Windows type names); both freed by
  // Disconnect, the connection open while it is set.
  void* environment_ = nullptr;
  void* connection_ = nullptr;
  int last_error_ = 0;
  std::string last_error_text_;
};

}  // namespace kelo::controller::odbc
