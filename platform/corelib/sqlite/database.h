// A connection to one SQLite file and the statements prepared on it.
//
// A Database belongs to one thread; its statements must not outlive it.
// Every operation answers failure as a value (false, nullopt, an empty
// ColumnValue) and raises nothing. Two connections to the same file wait
// for each other's locks up to kBusyTimeout instead of failing at once.
//
// The same sources build twice: against the system's SQLite (kelo_sqlite)
// and against SQLCipher (kelo_sqlcipher, SQLITE_HAS_CODEC), which alone
// opens keyed files. The two define the same symbols, so the build refuses
// a program that links both.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kelo::sqlite {

inline constexpr std::chrono::milliseconds kBusyTimeout{10000};

// One value of a row: none (NULL or BLOB), a 64-bit integer, a text or a double.
class ColumnValue {
 public:
  enum class Kind { kNone = 0, kInteger = 1, kText = 2, kReal = 3 };

  ColumnValue() = default;
  explicit ColumnValue(std::int64_t value) : value_(value) {}
  explicit ColumnValue(std::string value) : value_(std::move(value)) {}
  explicit ColumnValue(double value) : value_(value) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool empty() const { return kind() == Kind::kNone; }
  std::int64_t integer() const { return std::get<std::int64_t>(value_); }
  const std::string& text() const { return std::get<std::string>(value_); }
  double real() const { return std::get<double>(value_); }

  bool operator==(const ColumnValue&) const = default;

 private:
  std::variant<std::monostate, std::int64_t, std::string, double> value_;
};

// What SQLite answered for an operation: its result code (SQLITE_OK when
// it succeeded) and its message.
struct Outcome {
  int code = SQLITE_OK;
  std::string message;

  bool ok() const { return code == SQLITE_OK; }
  // The primary result code (26 for a file that is no database or has
  // another key), without the extended bits.
  int primary() const { return code & 0xff; }
};

// Whether this build opens keyed files.
bool HasCipher();
// The library's version text.
std::string LibraryVersion();

// The cipher's parameters, pinned for every program that opens the keyed
// files: the values SQLCipher 3 makes files with, set before every key so
// that a library with other defaults still reads them (and the command
// line, keyed alone, reads what the programs write).
inline constexpr char kCipherSettings[] =
    "PRAGMA cipher_default_page_size = 1024;"
    "PRAGMA cipher_default_kdf_iter = 64000;"
    "PRAGMA cipher_default_use_hmac = ON;";

class Statement {
 public:
  enum class StepResult { kError, kDone, kRow };

  explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(Statement&& other) noexcept : statement_(other.statement_) { other.statement_ = nullptr; }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& operator=(Statement&& other) noexcept {
    if (this != &other) {
      sqlite3_finalize(statement_);
      statement_ = other.statement_;
      other.statement_ = nullptr;
    }
    return *this;
  }

  // Parameters count from 1; texts are copied.
  bool Bind(int index, const ColumnValue& value);
  bool BindInt64(int index, std::int64_t value);
  bool BindText(int index, std::string_view value);
  bool BindDouble(int index, double value);
  bool BindNull(int index);
  // The bytes as a BLOB, copied.
  bool BindBlob(int index, std::string_view bytes);
  // As Bind and BindText, but the text is not copied: it must stay
  // unchanged until the statement's next Reset (which Step never does).
  bool BindBorrowed(int index, const ColumnValue& value);
  bool BindBorrowedText(int index, std::string_view value);

  StepResult Step();
  // Starts the statement again and clears its bindings.
  bool Reset();
  // Starts the statement again with the same bindings.
  void Restart();
  // Releases the statement now; false when SQLite reported the error of
  // its last run. Every other operation fails afterwards.
  bool Finalize();
  bool IsFinalized() const { return statement_ == nullptr; }

  // Columns count from 0.
  int ColumnCount() const;
  ColumnValue Column(int index) const;
  std::int64_t ColumnInt64(int index) const;
  std::string ColumnText(int index) const;
  // The text without a copy, valid until the next Step or Reset.
  std::string_view ColumnTextView(int index) const;
  std::string ColumnName(int index) const;
  // The type the column was declared with in its table, as written; empty
  // for an expression.
  std::string ColumnDeclaredType(int index) const;

 private:
  sqlite3_stmt* statement_;
};

class Database {
 public:
  Database() = default;
  ~Database() { Close(); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  enum class Access { kReadWrite, kReadOnly };

  // Opens or creates the file; read-only opens an existing file only and
  // creates nothing. With no_follow a path whose last part is a symbolic
  // link is refused. False when open already or the file is no database.
  bool Open(const std::string& path, bool no_follow = false, Access access = Access::kReadWrite);
  // Opens or creates the file read-write with the key (an empty key: a
  // file without one) and reads its schema once, so that a key that does
  // not fit fails here (26) and the connection stays closed. A file is
  // never written by a failed open. A non-empty key fails with
  // SQLITE_MISUSE in a build without the cipher.
  Outcome OpenKeyed(const std::string& path, std::string_view key);
  // Attaches the file under the alias; path, alias and key travel as
  // bound values. An empty key attaches a file without one (never the
  // main file's key).
  Outcome Attach(const std::string& path, std::string_view alias, std::string_view key) const;
  // Copies the database of the schema ("main" or an alias) page by page
  // into the destination's main database through SQLite's backup
  // interface, which holds a consistent state while others write.
  Outcome BackupTo(std::string_view schema, const Database& destination) const;
  // Runs the statements of the text one after another, with the outcome
  // of the first that fails.
  Outcome Run(std::string_view sql) const;
  // The code and message of the connection's last failure.
  Outcome LastOutcome() const;
  // Closes at once, or as soon as the last statement prepared on it ends.
  void Close();
  // Closes only when no statement prepared on it is left; false otherwise,
  // the connection kept.
  bool CloseUnused();
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  std::optional<Statement> Prepare(std::string_view sql) const;
  // As Prepare, with SQLite's code and message when it fails.
  std::optional<Statement> Prepare(std::string_view sql, Outcome& failure) const;
  // Prepares and steps one statement that returns no rows.
  bool Execute(std::string_view sql) const;
  // Rows that the last finished INSERT, UPDATE or DELETE of this
  // connection changed, and the row id of the last row it inserted.
  int Changes() const;
  std::int64_t LastInsertRowId() const;

 private:
  Outcome LastOutcomeOr(int code) const;
  Outcome CopyPages(const std::string& source_schema, const Database& destination) const;

  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace kelo::sqlite
