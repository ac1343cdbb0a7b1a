/*
 * Runs SQL over one ODBC connection and hands results back as optional UTF-8 texts, with a kind
 * for each column. Connect builds the environment and connection handles; each call then makes its
 * own statement through NewStatement, inside RunStatement for plain or bound SQL or inside
 * BoundCall for calls with OUT values, and frees it when the call ends. Failures go through Fail,
 * which stores code, state and text for GetLastError, FormatLastError and ConnectionLost. The
 * execute methods and BeginTransaction clear that stored error first, but only when there is a
 * connection, so a call refused for want of one leaves the earlier error readable.
 */
#include "kits/companion/odbc/odbc_connection.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "kits/companion/odbc/odbc_text.h"

namespace kelo::controller::odbc {
namespace {

bool Succeeded(SQLRETURN result) { return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO; }

// ODBC ends a value at ";" and a braced one at "}"; braces, with "}"
// doubled, keep any text whole.
bool NeedsBraces(const std::string& value) {
  // A space at either end needs braces too, or it could be lost when the string is parsed. An
  // empty value goes out bare.
  return value.find_first_of(";{}=") != std::string::npos || (!value.empty() && (value.front() == ' ' || value.back() == ' '));
}

// The kind is only a label, as ReadText fetches each column as text whatever its type. Types not
// listed, exact decimals among them, count as text.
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

// The server went away or the link to it broke: ODBC's communication
// states, and the client's own codes for a server gone or not reached.
bool IsLinkState(const std::string& state, int native) {
  return state == "08S01" || state == "08003" || state == "08001" || native == 2002 || native == 2006 ||
         native == 2013;
}

// A column's value as UTF-16 pieces joined, then as UTF-8; none for NULL.
std::optional<std::string> ReadText(SQLHSTMT statement, SQLUSMALLINT column) {
  // Pieces are joined before the conversion to UTF-8, so a surrogate pair split between two chunks
  // comes out whole. A text of 5000 units arrives as 2047, 2047 and 906; the last call reports
  // 1812 bytes, which divided by the unit size gives 906.
  std::u16string value;
  SQLWCHAR chunk[2048];
  constexpr std::size_t kCapacity = sizeof chunk / sizeof chunk[0];
  SQLLEN size = 0;
  SQLRETURN got = SQLGetData(statement, column, SQL_C_WCHAR, chunk, sizeof chunk, &size);
  if (Succeeded(got) && size == SQL_NULL_DATA) return std::nullopt;
  // A long value comes in pieces, each but the last filling the chunk but
  // for its closing zero.
  while (got == SQL_SUCCESS_WITH_INFO) {
    value.append(reinterpret_cast<const char16_t*>(chunk), kCapacity - 1);
    got = SQLGetData(statement, column, SQL_C_WCHAR, chunk, sizeof chunk, &size);
  }
  if (got == SQL_SUCCESS && size >= 0) {
    const std::size_t characters = std::min<std::size_t>(static_cast<std::size_t>(size) / sizeof(SQLWCHAR), kCapacity - 1);
    value.append(reinterpret_cast<const char16_t*>(chunk), characters);
  }
  return OdbcNarrowText(value);
}

// Reads the result set the statement stands on, from its first row to its last, and leaves the
// handle to the caller. The columns are described before any fetch, so names and kinds are filled
// even when no row follows.
OdbcRows ReadResultRows(SQLHSTMT statement) {
  SQLSMALLINT count = 0;
  SQLNumResultCols(statement, &count);
  OdbcRows result;
  for (SQLUSMALLINT column = 1; column <= count; ++column) {
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    // If the column can't be described, its name stays empty and its kind becomes text, which
    // keeps columns, kinds and row cells at the same positions.
    SQLSMALLINT type = SQL_UNKNOWN_TYPE;
    SQLDescribeCol(statement, column, name, sizeof name, &length, &type, nullptr, nullptr, nullptr);
    result.columns.emplace_back(reinterpret_cast<char*>(name));
    result.kinds.push_back(KindOf(type));
  }
  // A statement without a result set, such as an update, has no cursor to fetch from.
  if (count == 0) return result;
  for (SQLRETURN fetched = SQLFetch(statement); Succeeded(fetched); fetched = SQLFetch(statement)) {
    std::vector<std::optional<std::string>> row;
    // Columns are read from left to right, the one order of SQLGetData that every driver must
    // support.
    for (SQLUSMALLINT column = 1; column <= count; ++column) row.push_back(ReadText(statement, column));
    result.rows.push_back(std::move(row));
  }
  return result;
}

SQLSMALLINT DirectionOf(OdbcParameter::Direction direction) {
  switch (direction) {
    case OdbcParameter::Direction::kOut:
      return SQL_PARAM_OUTPUT;
    case OdbcParameter::Direction::kInOut:
      return SQL_PARAM_INPUT_OUTPUT;
    case OdbcParameter::Direction::kIn:
      break;
  }
  return SQL_PARAM_INPUT;
}

}  // namespace

// An empty value stands for NULL on the way in. For an OUT or in-out parameter the field is also
// where the result is put after the call.
OdbcParameter OdbcParameter::Integer(std::optional<std::int64_t> value, Direction direction) {
  OdbcParameter parameter;
  parameter.direction = direction;
  parameter.integer = value;
  return parameter;
}

// Texts keep the default direction; Bind passes them as input whatever the direction says, and
// TakeOutValues skips them.
OdbcParameter OdbcParameter::Text(std::string value, std::size_t column_size) {
  OdbcParameter parameter;
  parameter.is_text = true;
  parameter.text = std::move(value);
  parameter.column_size = column_size;
  return parameter;
}

// A prepared statement with its parameters bound; the buffers live as long
// as the statement, so OUT values can be read back after it ran.
class OdbcConnection::BoundCall {
 public:
  // The buffer vectors get their full size here and must never grow afterwards: the driver keeps
  // the addresses bound from them and uses them when the statement runs. The caller's parameters
  // are held by reference, as Run writes the OUT values into them.
  BoundCall(OdbcConnection& owner, const std::string& text, std::vector<OdbcParameter>& parameters)
      : owner_(owner), parameters_(parameters), integers_(parameters.size()), digits_(parameters.size()),
        texts_(parameters.size()), indicators_(parameters.size()) {
    statement_ = owner.NewStatement(true);
    if (statement_ == SQL_NULL_HSTMT) return;
    if (!Succeeded(SQLPrepare(statement_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                              static_cast<SQLINTEGER>(text.size()))) ||
        !BindAll()) {
      // Fail has to come before Free, since the diagnostics belong to the handle and go with it.
      // Run recognises a failed preparation by the null handle.
      owner.Fail(SQL_HANDLE_STMT, statement_, true);
      Free();
    }
  }
  ~BoundCall() { Free(); }
  BoundCall(const BoundCall&) = delete;
  BoundCall& operator=(const BoundCall&) = delete;

  std::optional<OdbcRows> Run() {
    if (statement_ == SQL_NULL_HSTMT) return std::nullopt;
    const SQLRETURN result = SQLExecute(statement_);
    // SQL_NO_DATA is no failure: an update or delete that touched no row reports it.
    if (!Succeeded(result) && result != SQL_NO_DATA) {
      owner_.Fail(SQL_HANDLE_STMT, statement_, true);
      return std::nullopt;
    }
    // Only the first result set is returned. It must be read before the loop below, which moves
    // past it and discards whatever the later ones hold.
    OdbcRows rows = ReadResultRows(statement_);
    // The driver hands OUT values over once every result has been passed.
    for (SQLRETURN more = SQLMoreResults(statement_); Succeeded(more); more = SQLMoreResults(statement_)) {
    }
    TakeOutValues();
    return rows;
  }

 private:
  bool BindAll() {
    for (std::size_t index = 0; index < parameters_.size(); ++index) {
      if (!Bind(index)) return false;
    }
    return true;
  }
  bool Bind(std::size_t index) {
    const OdbcParameter& parameter = parameters_[index];
    // ODBC counts parameters from 1, the vectors from 0.
    const auto position = static_cast<SQLUSMALLINT>(index + 1);
    if (parameter.is_text) {
      texts_[index] = CutToColumn(parameter.text, parameter.column_size);
      // The indicator counts bytes without the closing zero, the buffer length counts it in. A
      // text of 3 units has an indicator of 6 and a buffer length of 8.
      indicators_[index] = static_cast<SQLLEN>(texts_[index].size() * sizeof(SQLWCHAR));
      return Succeeded(SQLBindParameter(statement_, position, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                        parameter.column_size, 0, texts_[index].data(),
                                        static_cast<SQLLEN>((texts_[index].size() + 1) * sizeof(SQLWCHAR)),
                                        &indicators_[index]));
    }
    // An in or in-out parameter without a value is sent as NULL. A pure OUT parameter has nothing
    // to send, so its indicator starts at 0 and the driver sets it.
    indicators_[index] = parameter.integer || parameter.direction == OdbcParameter::Direction::kOut ? 0 : SQL_NULL_DATA;
    if (parameter.direction == OdbcParameter::Direction::kIn) {
      integers_[index] = parameter.integer.value_or(0);
      return Succeeded(SQLBindParameter(statement_, position, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                        &integers_[index], sizeof(SQLBIGINT), &indicators_[index]));
    }
    // The driver writes an OUT value in its decimal form whatever C type is
    // bound, so it is bound as that form both ways.
    const std::string decimal = parameter.integer ? std::to_string(*parameter.integer) : std::string();
    // The arrays start zeroed and at most 31 characters are copied, so the form is always closed
    // by a zero. The longest one, -9223372036854775808, takes 20.
    decimal.copy(digits_[index].data(), digits_[index].size() - 1);
    if (parameter.integer) indicators_[index] = static_cast<SQLLEN>(decimal.size());
    return Succeeded(SQLBindParameter(statement_, position, DirectionOf(parameter.direction), SQL_C_CHAR, SQL_BIGINT,
                                      20, 0, digits_[index].data(), static_cast<SQLLEN>(digits_[index].size()),
                                      &indicators_[index]));
  }
  void TakeOutValues() {
    for (std::size_t index = 0; index < parameters_.size(); ++index) {
      OdbcParameter& parameter = parameters_[index];
      if (parameter.is_text || parameter.direction == OdbcParameter::Direction::kIn) continue;
      // The input value is dropped first, so that NULL or a form that doesn't parse as a 64-bit
      // number leaves the parameter empty instead of showing what was sent. With 5 sent and "42"
      // written back, integer ends as 42.
      parameter.integer.reset();
      if (indicators_[index] == SQL_NULL_DATA) continue;
      std::int64_t value = 0;
      const char* begin = digits_[index].data();
      const char* end = begin + std::char_traits<char>::length(begin);
      if (std::from_chars(begin, end, value).ec == std::errc()) parameter.integer = value;
    }
  }
  void Free() {
    if (statement_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, statement_);
    statement_ = SQL_NULL_HSTMT;
  }

  OdbcConnection& owner_;
  std::vector<OdbcParameter>& parameters_;
  std::vector<SQLBIGINT> integers_;
  std::vector<std::array<char, 32>> digits_;
  std::vector<std::u16string> texts_;
  std::vector<SQLLEN> indicators_;
  SQLHSTMT statement_ = SQL_NULL_HSTMT;
};

// One statement, run on construction and freed on destruction. After a failure the handle is null,
// so ok() tells whether there is anything to read; rows and row counts must be taken while the
// object lives.
class OdbcConnection::RunStatement {
 public:
  RunStatement(OdbcConnection& owner, const std::string& text, bool log_errors, const BoundValues* values = nullptr) {
    statement_ = owner.NewStatement(log_errors);
    if (statement_ == SQL_NULL_HSTMT) return;
    // Without a values list the text is executed directly. An empty list still goes through
    // prepare and execute.
    const SQLRETURN result = values ? Execute(text, *values) : ExecuteDirect(text);
    if (!Succeeded(result) && result != SQL_NO_DATA) {
      owner.Fail(SQL_HANDLE_STMT, statement_, log_errors);
      SQLFreeHandle(SQL_HANDLE_STMT, statement_);
      statement_ = SQL_NULL_HSTMT;
    }
  }
  ~RunStatement() {
    if (statement_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, statement_);
  }
  RunStatement(const RunStatement&) = delete;
  RunStatement& operator=(const RunStatement&) = delete;

  SQLHSTMT handle() const { return statement_; }
  bool ok() const { return statement_ != SQL_NULL_HSTMT; }

 private:
  SQLRETURN ExecuteDirect(const std::string& text) {
    return SQLExecDirect(statement_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                         static_cast<SQLINTEGER>(text.size()));
  }
  // Texts go as UTF-16, as they are read back, so that no character depends
  // on the driver's code page. The texts and indicators must live until the
  // statement has run.
  SQLRETURN Execute(const std::string& text, const BoundValues& values) {
    SQLRETURN result = SQLPrepare(statement_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                  static_cast<SQLINTEGER>(text.size()));
    // Both vectors are sized once, as the driver keeps pointers into them. They end with this
    // method, so SQLExecute has to stay inside it and the handle must not be executed again later.
    std::vector<std::u16string> wide(values.size());
    std::vector<SQLLEN> lengths(values.size());
    for (std::size_t i = 0; i < values.size() && Succeeded(result); ++i) {
      const std::optional<std::string>& value = values[i];
      if (value) wide[i] = OdbcWideText(*value);
      lengths[i] = value ? static_cast<SQLLEN>(wide[i].size() * sizeof(SQLWCHAR)) : SQL_NULL_DATA;
      // The size counts UTF-16 units and is at least 1, also for an empty text and for NULL. The
      // two stay apart by their indicator: 0 for the empty text, SQL_NULL_DATA for NULL. At 4000
      // units a value is still bound as SQL_WVARCHAR, at 4001 as SQL_WLONGVARCHAR.
      const SQLULEN size = std::max<SQLULEN>(wide[i].size(), 1);
      result = SQLBindParameter(statement_, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR,
                                size > kLongText ? SQL_WLONGVARCHAR : SQL_WVARCHAR, size, 0,
                                value ? wide[i].data() : nullptr,
                                value ? static_cast<SQLLEN>((wide[i].size() + 1) * sizeof(SQLWCHAR)) : 0, &lengths[i]);
    }
    return Succeeded(result) ? SQLExecute(statement_) : result;
  }
  static constexpr SQLULEN kLongText = 4000;

  SQLHSTMT statement_ = SQL_NULL_HSTMT;
};

// Plain values pass unchanged. A value of a;b} becomes {a;b}}}: its own closing brace is doubled
// and one more ends the value.
std::string OdbcValue(const std::string& value) {
  if (!NeedsBraces(value)) return value;
  std::string braced = "{";
  for (const char c : value) {
    braced += c;
    if (c == '}') braced += '}';
  }
  return braced + "}";
}

// A data source name wins over driver, server, socket, port and database, which are then left out.
// Otherwise a socket replaces server and port. Each form ends with a semicolon, which Connect
// relies on when it appends further settings.
std::string ConnectionString(const OdbcSettings& settings) {
  const std::string account = "Uid=" + OdbcValue(settings.user) + ";Pwd=" + OdbcValue(settings.password) + ";";
  if (!settings.data_source.empty()) return "DSN=" + OdbcValue(settings.data_source) + ";" + account;
  std::string text = "Driver=" + OdbcValue(settings.driver) + ";";
  if (settings.socket.empty()) {
    text += "Server=" + OdbcValue(settings.server) + ";Port=" + std::to_string(settings.port) + ";";
  } else {
    text += "Socket=" + OdbcValue(settings.socket) + ";";
  }
  return text + "Database=" + OdbcValue(settings.database) + ";" + account;
}

OdbcConnection::OdbcConnection(OdbcSettings settings, OdbcLog log) : settings_(std::move(settings)), log_(std::move(log)) {}

OdbcConnection::~OdbcConnection() {
  ClearLastError();
  static_cast<void>(Disconnect());
}

void* OdbcConnection::NewStatement(bool log_errors) {
  SQLHSTMT statement = SQL_NULL_HSTMT;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection_, &statement))) {
    Fail(SQL_HANDLE_DBC, connection_, log_errors);
    return SQL_NULL_HSTMT;
  }
  // The attribute takes the number itself in the pointer argument, not the address of one.
  SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                 reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(settings_.timeout_seconds)), 0);
  return statement;
}

// Takes the first diagnostic record of the handle, so it must run before that handle is freed or
// used for another ODBC call. The stored code is never 0 afterwards: a native code of 0 and
// missing diagnostics both become -1. The log flag only decides about the log; the error is stored
// either way.
void OdbcConnection::Fail(short handle_type, void* handle, bool log) {
  SQLCHAR state[8] = {};
  SQLINTEGER native = 0;
  SQLCHAR message[1024] = {};
  SQLSMALLINT length = 0;
  if (handle != nullptr &&
      Succeeded(SQLGetDiagRec(static_cast<SQLSMALLINT>(handle_type), handle, 1, state, &native, message, sizeof message, &length))) {
    last_error_ = native != 0 ? static_cast<int>(native) : -1;
    last_state_ = reinterpret_cast<char*>(state);
    last_error_text_ = last_state_ + ": " + reinterpret_cast<char*>(message);
  } else {
    last_error_ = -1;
    last_state_.clear();
    last_error_text_ = "no diagnostics";
  }
  if (log && log_) log_(kLevelError, FormatLastError());
}

// Returns 0 once connected, otherwise the driver's native code or -1. An existing connection is
// closed first, so it also serves to reconnect.
int OdbcConnection::Connect() {
  static_cast<void>(Disconnect());
  ClearLastError();
  if (settings_.user.empty() || settings_.password.empty()) {
    last_error_ = -1;
    last_error_text_ = "No connection params";
    if (log_) log_(kLevelError, last_error_text_);
    return -1;
  }
  // The ODBC version must be set on the environment before a connection handle can be allocated
  // from it.
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_)) ||
      !Succeeded(SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
    Fail(SQL_HANDLE_ENV, environment_, true);
    static_cast<void>(Disconnect());
    return -1;
  }
  SQLHDBC connection = SQL_NULL_HDBC;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection))) {
    Fail(SQL_HANDLE_ENV, environment_, true);
    static_cast<void>(Disconnect());
    return -1;
  }
  const auto timeout = reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(settings_.timeout_seconds));
  // The login time-out only has an effect when set before the connection is made.
  SQLSetConnectAttr(connection, SQL_ATTR_LOGIN_TIMEOUT, timeout, 0);
  SQLSetConnectAttr(connection, SQL_ATTR_CONNECTION_TIMEOUT, timeout, 0);
  // The driver's own read and write time-outs also end a call the server
  // never answers (a procedure that hangs, a stopped server), which the
  // statement's time-out alone does not.
  const std::string seconds = std::to_string(settings_.timeout_seconds);
  std::string text = ConnectionString(settings_) + "READ_TIMEOUT=" + seconds + ";WRITE_TIMEOUT=" + seconds + ";";
  const SQLRETURN result = SQLDriverConnect(connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                            static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr,
                                            SQL_DRIVER_NOPROMPT);
  text.assign(text.size(), '\0');  // the password leaves memory with it
  if (!Succeeded(result)) {
    Fail(SQL_HANDLE_DBC, connection, true);
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
    // The member connection_ is still null here, so Disconnect frees the environment alone and
    // leaves the error just stored by Fail untouched.
    static_cast<void>(Disconnect());
    return last_error_ != 0 ? last_error_ : -1;
  }
  connection_ = connection;
  return 0;
}

std::int64_t OdbcConnection::ExecuteUpdate(const std::string& statement, bool log_errors) {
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

// Returns -1 for a statement that failed, and 0 when it ran but the driver gives no row count or a
// negative one.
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

// Autocommit stays off until EndTransaction, so every statement run in between belongs to the
// transaction.
bool OdbcConnection::BeginTransaction() {
  if (!connected()) return false;
  ClearLastError();
  if (Succeeded(SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
    return true;
  }
  Fail(SQL_HANDLE_DBC, connection_, true);
  return false;
}

// Ends the transaction first and only then turns autocommit back on, because turning it on commits
// what is still open and a rollback would come too late. Autocommit is restored even if the end
// failed, but then a second failure is not stored, so the first stays readable. The earlier error
// isn't cleared here, so a rollback that succeeds keeps the one that led to it.
bool OdbcConnection::EndTransaction(bool commit) {
  if (!connected()) return false;
  const bool ended = Succeeded(SQLEndTran(SQL_HANDLE_DBC, connection_, commit ? SQL_COMMIT : SQL_ROLLBACK));
  if (!ended) Fail(SQL_HANDLE_DBC, connection_, true);
  const bool restored =
      Succeeded(SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0));
  if (ended && !restored) Fail(SQL_HANDLE_DBC, connection_, true);
  return ended && restored;
}

std::optional<OdbcRows> OdbcConnection::ReadRows(RunStatement& run) {
  if (!run.ok()) return std::nullopt;
  return ReadResultRows(run.handle());
}

// The server keeps this value for each connection, so it must be asked on the one that did the
// insert. Being a query, it clears the stored error. The result is -1 when the query fails or
// gives no value, and 0 when the connection has generated no id.
std::int64_t OdbcConnection::GetLastInsertId() {
  const std::optional<OdbcRows> rows = ExecuteQuery("SELECT LAST_INSERT_ID();");
  if (!rows || rows->rows.empty() || rows->rows[0].empty() || !rows->rows[0][0]) return -1;
  return std::stoll(*rows->rows[0][0]);
}

int OdbcConnection::GetLastError(std::string* text) const {
  if (text != nullptr) *text = last_error_text_;
  return last_error_;
}

// Gives an empty text when no error is stored, otherwise one such as "ODBC Error #2006 : 08S01: "
// followed by the driver's message.
std::string OdbcConnection::FormatLastError() const {
  if (last_error_ == 0 && last_error_text_.empty()) return {};
  return "ODBC Error #" + std::to_string(last_error_) + " : " + last_error_text_;
}

void OdbcConnection::ClearLastError() {
  last_error_ = 0;
  last_error_text_.clear();
  last_state_.clear();
}

// Judges the last stored error only, so ask before the next call clears it.
bool OdbcConnection::ConnectionLost() const { return IsLinkState(last_state_, last_error_); }

std::optional<OdbcRows> OdbcConnection::ExecuteCall(const std::string& call, std::vector<OdbcParameter>& parameters) {
  if (!connected()) return std::nullopt;
  ClearLastError();
  BoundCall bound(*this, call, parameters);
  return bound.Run();
}

// Handles go in the order ODBC demands: disconnect, free the connection, then its environment.
// Each is set to null once freed, so a second call does nothing, and a half-built connection can
// be cleared the same way.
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
