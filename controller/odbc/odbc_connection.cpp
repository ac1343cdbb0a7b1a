/*
 * Runs SQL over one ODBC connection and hands results back as text. Connect builds the connection
 * string and opens the handles; the update and query methods then each create a RunStatement,
 * which prepares or executes the text and frees its handle at the end of the call. ChangedRows and
 * ReadRows turn the finished statement into a row count or an OdbcRows. Failures of the ODBC calls
 * that are checked for an error go through Fail, which keeps one last error for GetLastError and
 * FormatLastError. Updates and queries clear that error once they find the connection open.
 */
#include "controller/odbc/odbc_connection.h"

#include <sql.h>
#include <sqlext.h>

#include <utility>

namespace kelo::controller::odbc {
namespace {

// SQL_SUCCESS_WITH_INFO is a success with a warning attached, such as a truncated value, so it
// must not be taken for a failure.
bool Succeeded(SQLRETURN result) { return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO; }

// ODBC ends a value at ";" and a braced one at "}"; braces, with "}"
// doubled, keep any text whole.
bool NeedsBraces(const std::string& value) {
  return value.find_first_of(";{}=") != std::string::npos || (!value.empty() && (value.front() == ' ' || value.back() == ' '));
}

// The kind only describes a column, since ReadRows fetches every value as text. Types not listed
// here, such as SQL_DECIMAL or the character types, count as text.
OdbcRows::Kind KindOf(SQLSMALLINT type) {
  switch (type) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
      return OdbcRows::Kind::kInteger;
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_REAL:
      return OdbcRows::Kind::kDouble;
    case SQL_BIT:
      return OdbcRows::Kind::kBool;
    // Dates have one set of type codes in ODBC 3 and another in ODBC 2; both are accepted.
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
      return OdbcRows::Kind::kDate;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return OdbcRows::Kind::kBlob;
    default:
      return OdbcRows::Kind::kText;
  }
}

}  // namespace

// Owns one statement handle. The constructor allocates it and runs the text, bound when values are
// given and direct otherwise; after a failure the handle is null, so ok() tells whether there is a
// result to read.
class OdbcConnection::RunStatement {
 public:
  RunStatement(OdbcConnection& owner, const std::string& text, bool log_errors, const BoundValues* values = nullptr) {
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, owner.connection_, &statement_))) {
      owner.Fail(SQL_HANDLE_DBC, owner.connection_, log_errors);
      statement_ = SQL_NULL_HSTMT;
      return;
    }
    // Must be set before the statement runs. The result is not checked, so a driver that refuses
    // the attribute does not stop the statement.
    SQLSetStmtAttr(statement_, SQL_ATTR_QUERY_TIMEOUT,
                   reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(owner.settings_.timeout_seconds)), 0);
    const SQLRETURN result = values ? Execute(text, *values) : ExecuteDirect(text);
    // In ODBC 3 an UPDATE or DELETE that touches no row may answer SQL_NO_DATA; that is a valid
    // run with 0 rows changed.
    if (!Succeeded(result) && result != SQL_NO_DATA) {
      // The diagnostics belong to the handle, so they are read before it is freed.
      owner.Fail(SQL_HANDLE_STMT, statement_, log_errors);
      SQLFreeHandle(SQL_HANDLE_STMT, statement_);
      statement_ = SQL_NULL_HSTMT;
    }
  }
  ~RunStatement() {
    if (statement_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, statement_);
  }
  // A copy would free the same handle twice.
  RunStatement(const RunStatement&) = delete;
  RunStatement& operator=(const RunStatement&) = delete;

  SQLHSTMT handle() const { return statement_; }
  bool ok() const { return statement_ != SQL_NULL_HSTMT; }

 private:
  SQLRETURN ExecuteDirect(const std::string& text) {
    return SQLExecDirect(statement_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                         static_cast<SQLINTEGER>(text.size()));
  }
  // The indicators must live until the statement has run.
  SQLRETURN Execute(const std::string& text, const BoundValues& values) {
    SQLRETURN result = SQLPrepare(statement_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                  static_cast<SQLINTEGER>(text.size()));
    // Sized once before the loop, because the driver keeps the address of each element and a
    // vector that grew would move them.
    std::vector<SQLLEN> lengths(values.size());
    for (std::size_t i = 0; i < values.size() && Succeeded(result); ++i) {
      const std::optional<std::string>& value = values[i];
      lengths[i] = value ? static_cast<SQLLEN>(value->size()) : SQL_NULL_DATA;
      // Drivers may refuse a column size of 0, so an empty value and NULL are declared with size
      // 1. The indicator still tells them apart: "abc" has size 3 and length 3, "" has size 1 and
      // length 0, and no value has size 1 and SQL_NULL_DATA.
      const SQLULEN size = value && !value->empty() ? value->size() : 1;
      // ODBC counts parameters from 1. Only the address of the text is bound, and it is read when
      // the statement executes, so the values must stay unchanged until then.
      result = SQLBindParameter(statement_, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                size > kLongText ? SQL_LONGVARCHAR : SQL_VARCHAR, size, 0,
                                value ? const_cast<char*>(value->data()) : nullptr,
                                value ? static_cast<SQLLEN>(value->size()) : 0, &lengths[i]);
    }
    return Succeeded(result) ? SQLExecute(statement_) : result;
  }
  static constexpr SQLULEN kLongText = 4000;

  SQLHSTMT statement_ = SQL_NULL_HSTMT;
};

// A value such as "p;w" becomes "{p;w}" and "a}b" becomes "{a}}b}", while "orlandb" stays bare.
std::string OdbcValue(const std::string& value) {
  if (!NeedsBraces(value)) return value;
  std::string braced = "{";
  for (const char c : value) {
    braced += c;
    if (c == '}') braced += '}';
  }
  return braced + "}";
}

std::string ConnectionString(const OdbcSettings& settings) {
  std::string text = "Driver=" + OdbcValue(settings.driver) + ";";
  // A socket replaces server and port altogether; the two forms are not mixed in one string.
  if (settings.socket.empty()) {
    text += "Server=" + OdbcValue(settings.server) + ";Port=" + std::to_string(settings.port) + ";";
  } else {
    text += "Socket=" + OdbcValue(settings.socket) + ";";
  }
  return text + "Database=" + OdbcValue(settings.database) + ";Uid=" + OdbcValue(settings.user) +
         ";Pwd=" + OdbcValue(settings.password) + ";";
}

OdbcConnection::OdbcConnection(OdbcSettings settings, OdbcLog log) : settings_(std::move(settings)), log_(std::move(log)) {}

// Disconnect may still call the log function, so whatever that function refers to must outlive
// this object.
OdbcConnection::~OdbcConnection() {
  ClearLastError();
  static_cast<void>(Disconnect());
}

// Keeps the handle's first diagnostic record only. The text is the SQLSTATE and the message, as in
// "08001: ...". A native code of 0 is stored as -1, so that after a failure GetLastError does not
// answer 0.
void OdbcConnection::Fail(short handle_type, void* handle, bool log) {
  SQLCHAR state[8] = {};
  SQLINTEGER native = 0;
  SQLCHAR message[1024] = {};
  SQLSMALLINT length = 0;
  if (handle != nullptr &&
      Succeeded(SQLGetDiagRec(static_cast<SQLSMALLINT>(handle_type), handle, 1, state, &native, message, sizeof message, &length))) {
    last_error_ = native != 0 ? static_cast<int>(native) : -1;
    last_error_text_ = std::string(reinterpret_cast<char*>(state)) + ": " + reinterpret_cast<char*>(message);
  } else {
    last_error_ = -1;
    last_error_text_ = "no diagnostics";
  }
  if (log && log_) log_(kLevelError, FormatLastError());
}

// An open connection is dropped first, so calling this again reconnects with the same settings. On
// failure the handles made so far are released.
int OdbcConnection::Connect() {
  static_cast<void>(Disconnect());
  ClearLastError();
  if (settings_.user.empty() || settings_.password.empty()) {
    last_error_ = -1;
    last_error_text_ = "No connection params";
    if (log_) log_(kLevelError, last_error_text_);
    return -1;
  }
  // The ODBC version has to be declared on the environment before a connection handle can be
  // allocated from it.
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_)) ||
      !Succeeded(SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
    Fail(SQL_HANDLE_ENV, environment_, true);
    static_cast<void>(Disconnect());
    return -1;
  }
  // Kept in a local until the login succeeds, because connected() looks only at the member and
  // Disconnect would try to close a connection that never opened.
  SQLHDBC connection = SQL_NULL_HDBC;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection))) {
    Fail(SQL_HANDLE_ENV, environment_, true);
    static_cast<void>(Disconnect());
    return -1;
  }
  const auto timeout = reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(settings_.timeout_seconds));
  // The login time-out has an effect only when set before connecting.
  SQLSetConnectAttr(connection, SQL_ATTR_LOGIN_TIMEOUT, timeout, 0);
  SQLSetConnectAttr(connection, SQL_ATTR_CONNECTION_TIMEOUT, timeout, 0);
  std::string text = ConnectionString(settings_);
  const SQLRETURN result = SQLDriverConnect(connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                            static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr,
                                            SQL_DRIVER_NOPROMPT);
  text.assign(text.size(), '\0');  // the password leaves memory with it
  if (!Succeeded(result)) {
    Fail(SQL_HANDLE_DBC, connection, true);
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
    static_cast<void>(Disconnect());
    // Disconnect leaves the last error alone when no connection was stored, so the code kept by
    // Fail is still there to return.
    return last_error_ != 0 ? last_error_ : -1;
  }
  connection_ = connection;
  return 0;
}

std::int64_t OdbcConnection::ExecuteUpdate(const std::string& statement, bool log_errors) {
  // Returning before the error is cleared leaves the reason of a failed Connect readable.
  if (!connected()) return -1;
  ClearLastError();
  RunStatement run(*this, statement, log_errors);
  return ChangedRows(run);
}

std::int64_t OdbcConnection::ExecuteBoundUpdate(const std::string& statement, const BoundValues& values,
                                               bool log_errors) {
  if (!connected()) return -1;
  ClearLastError();
  RunStatement run(*this, statement, log_errors, &values);
  return ChangedRows(run);
}

// Keeps -1 for a statement that failed. Drivers report a negative count when they do not know it;
// that becomes 0, as does a count that cannot be read.
std::int64_t OdbcConnection::ChangedRows(const RunStatement& run) {
  if (!run.ok()) return -1;
  SQLLEN rows = 0;
  if (!Succeeded(SQLRowCount(run.handle(), &rows))) return 0;
  return rows < 0 ? 0 : static_cast<std::int64_t>(rows);
}

std::optional<OdbcRows> OdbcConnection::ExecuteQuery(const std::string& statement) {
  if (!connected()) return std::nullopt;
  ClearLastError();
  RunStatement run(*this, statement, true);
  return ReadRows(run);
}

std::optional<OdbcRows> OdbcConnection::ExecuteBoundQuery(const std::string& statement, const BoundValues& values) {
  if (!connected()) return std::nullopt;
  ClearLastError();
  RunStatement run(*this, statement, true, &values);
  return ReadRows(run);
}

// ODBC has no call to begin a transaction: with auto-commit off, the next statement opens one, and
// it lasts until EndTransaction.
bool OdbcConnection::BeginTransaction() {
  if (!connected()) return false;
  ClearLastError();
  if (Succeeded(SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
    return true;
  }
  Fail(SQL_HANDLE_DBC, connection_, true);
  return false;
}

bool OdbcConnection::EndTransaction(bool commit) {
  if (!connected()) return false;
  const bool ended = Succeeded(SQLEndTran(SQL_HANDLE_DBC, connection_, commit ? SQL_COMMIT : SQL_ROLLBACK));
  if (!ended) Fail(SQL_HANDLE_DBC, connection_, true);
  const bool restored =
      Succeeded(SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0));
  // Reported only when the commit or rollback itself went through, so that an earlier failure of
  // that step stays the last error.
  if (ended && !restored) Fail(SQL_HANDLE_DBC, connection_, true);
  return ended && restored;
}

// No result means that the statement failed. One that ran without producing a result set gives an
// OdbcRows with no columns and no rows.
std::optional<OdbcRows> OdbcConnection::ReadRows(RunStatement& run) {
  if (!run.ok()) return std::nullopt;
  SQLSMALLINT count = 0;
  SQLNumResultCols(run.handle(), &count);
  OdbcRows result;
  for (SQLUSMALLINT column = 1; column <= count; ++column) {
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    SQLSMALLINT type = SQL_UNKNOWN_TYPE;
    SQLDescribeCol(run.handle(), column, name, sizeof name, &length, &type, nullptr, nullptr, nullptr);
    result.columns.emplace_back(reinterpret_cast<char*>(name));
    result.kinds.push_back(KindOf(type));
  }
  for (SQLRETURN fetched = SQLFetch(run.handle()); Succeeded(fetched); fetched = SQLFetch(run.handle())) {
    std::vector<std::optional<std::string>> row;
    for (SQLUSMALLINT column = 1; column <= count; ++column) {
      std::string value;
      SQLLEN size = 0;
      char chunk[4096];
      SQLRETURN got = SQLGetData(run.handle(), column, SQL_C_CHAR, chunk, sizeof chunk, &size);
      // NULL becomes an empty optional, distinct from the empty string that a zero-length value
      // gives.
      if (Succeeded(got) && size == SQL_NULL_DATA) {
        row.emplace_back(std::nullopt);
        continue;
      }
      // A long value comes in pieces, each but the last filling the chunk.
      while (got == SQL_SUCCESS_WITH_INFO) {
        // Each full piece holds 4095 characters, as the last byte of the chunk is the terminating
        // zero. A text of 10000 characters comes as 4095, 4095 and 1810, the last with SQL_SUCCESS
        // and added after the loop.
        value += chunk;
        got = SQLGetData(run.handle(), column, SQL_C_CHAR, chunk, sizeof chunk, &size);
      }
      if (got == SQL_SUCCESS) value += chunk;
      row.emplace_back(std::move(value));
    }
    result.rows.push_back(std::move(row));
  }
  return result;
}

// MySQL keeps this id per connection, so inserts by other clients do not disturb it, but it must
// be asked on the connection that made the insert. It is 0 when no id has been generated there.
std::int64_t OdbcConnection::GetLastInsertId() {
  const std::optional<OdbcRows> rows = ExecuteQuery("SELECT LAST_INSERT_ID();");
  if (!rows || rows->rows.empty() || rows->rows[0].empty() || !rows->rows[0][0]) return -1;
  return std::stoll(*rows->rows[0][0]);
}

int OdbcConnection::GetLastError(std::string* text) const {
  if (text != nullptr) *text = last_error_text_;
  return last_error_;
}

// After a Connect without user or password this gives "ODBC Error #-1 : No connection params".
std::string OdbcConnection::FormatLastError() const {
  if (last_error_ == 0 && last_error_text_.empty()) return {};
  return "ODBC Error #" + std::to_string(last_error_) + " : " + last_error_text_;
}

void OdbcConnection::ClearLastError() {
  last_error_ = 0;
  last_error_text_.clear();
}

// The connection goes before the environment, which ODBC does not free while a connection handle
// is allocated from it. Handles are reset to null, so a second call does nothing.
int OdbcConnection::Disconnect() {
  if (connection_ != SQL_NULL_HDBC) {
    if (!Succeeded(SQLDisconnect(connection_))) Fail(SQL_HANDLE_DBC, connection_, true);
    SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    connection_ = SQL_NULL_HDBC;
    if (log_) log_(kLevelInfo, "ODBC disconnected");
  }
  if (environment_ != SQL_NULL_HENV) {
    SQLFreeHandle(SQL_HANDLE_ENV, environment_);
    environment_ = SQL_NULL_HENV;
  }
  return 0;
}

}  // namespace kelo::controller::odbc
