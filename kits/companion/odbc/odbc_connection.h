// OdbcConnection: the connection to the site's MySQL database "orlandb"
// through unixODBC, or to a data source of odbc.ini (the ERP). User and
// password are settings without a built-in value; every value goes into the
// connection string braced by ODBC's rules when it holds a character that
// would end it, never pasted.
//
// Texts travel as UTF-16 both ways, so a name outside ASCII arrives whole.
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
  // A data source of odbc.ini; when set it names driver, server and
  // database in their place.
  std::string data_source;
  std::string driver = "MariaDB Unicode";  // a driver of odbcinst.ini
  std::string server = "127.0.0.1";
  int port = 3306;
  std::string socket;  // a local socket in place of server and port
  std::string database = "orlandb";
  std::string user;
  std::string password;
  int timeout_seconds = 10;  // for the login, the connection and each statement
};

// "Driver=...;Server=...;Port=...;Database=...;Uid=...;Pwd=...;", or
// "DSN=...;Uid=...;Pwd=...;" for a data source, with each value braced
// where ODBC needs it.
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

// One parameter of a prepared call: a 64-bit integer (none is NULL) or a
// text sent as UTF-16 and cut, at a character boundary, to one character
// less than its column size.
struct OdbcParameter {
  enum class Direction { kIn, kOut, kInOut };
  static OdbcParameter Integer(std::optional<std::int64_t> value, Direction direction = Direction::kIn);
  static OdbcParameter Text(std::string value, std::size_t column_size);

  Direction direction = Direction::kIn;
  bool is_text = false;
  std::optional<std::int64_t> integer;  // an OUT value comes back here
  std::string text;
  std::size_t column_size = 0;
};

// The UTF-16 form of a text parameter as it is sent.
std::u16string CutToColumn(const std::string& text, std::size_t column_size);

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

  // Prepares the call, binds the parameters and runs it: the rows of its
  // first result (none for a call without one), the OUT values written
  // back; none when not connected or failed (logged).
  std::optional<OdbcRows> ExecuteCall(const std::string& call, std::vector<OdbcParameter>& parameters);
  // -1 when not connected or no value came back.
  std::int64_t GetLastInsertId();
  int GetLastError(std::string* text = nullptr) const;
  // "ODBC Error #<code> : <text>"; empty when there is no error.
  std::string FormatLastError() const;
  void ClearLastError();
  // The five-character state of the last failure ("08S01"), empty without.
  const std::string& last_state() const { return last_state_; }
  // The last failure lost the connection to the server.
  bool ConnectionLost() const;
  // 0; logs "ODBC disconnected" when a connection was open.
  int Disconnect();

 private:
  // The statement run, freed on leaving the scope; none after a logged
  // failure.
  class RunStatement;
  class BoundCall;
  void Fail(short handle_type, void* handle, bool log);
  std::optional<OdbcRows> ReadRows(RunStatement& run);
  static std::int64_t ChangedRows(const RunStatement& run);

  // A statement handle with the time-out set, or null after the failure.
  void* NewStatement(bool log_errors);

  OdbcSettings settings_;
  OdbcLog log_;
  // ODBC's environment and connection handles (kept untyped so that no
  // user of this header meets ODBC's Windows type names); both freed by
  // Disconnect, the connection open while it is set.
  void* environment_ = nullptr;
  void* connection_ = nullptr;
  int last_error_ = 0;
  std::string last_error_text_;
  std::string last_state_;
};

}  // namespace kelo::controller::odbc
