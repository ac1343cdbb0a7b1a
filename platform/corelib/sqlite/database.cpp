/*
 * Wraps the SQLite C API: opens plain or keyed files, attaches others, copies a schema into
 * another database and runs prepared statements. A Database holds the connection and hands out
 * Statements through Prepare; a caller binds parameters from index 1, steps, and reads columns
 * from index 0 while Step gives a row. Both ways of opening set db_ only after a first read of the
 * schema has worked, so a null db_ means not open, and the methods test for it. Errors live on the
 * connection, so they have to be fetched before another call on it replaces them. Whether keys
 * work is settled at compile time by SQLITE_HAS_CODEC.
 */
#include "platform/corelib/sqlite/database.h"

#include <filesystem>
#include <system_error>

namespace kelo::sqlite {
namespace {

// With a connection the text is that of its latest error, so this has to run right after the
// failing call; without one it is the general text for the code.
Outcome OutcomeOf(sqlite3* db, int code) {
  if (code == SQLITE_OK) return {};
  const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return Outcome{code, message != nullptr ? message : ""};
}

Outcome Misuse(std::string message) { return Outcome{SQLITE_MISUSE, std::move(message)}; }

#ifdef SQLITE_HAS_CODEC
// An empty key leaves the file plain. The settings run before the key, so that the key is applied
// under them.
Outcome ApplyKey(sqlite3* db, std::string_view key) {
  if (key.empty()) return {};
  if (const int code = sqlite3_exec(db, kCipherSettings, nullptr, nullptr, nullptr); code != SQLITE_OK) {
    return OutcomeOf(db, code);
  }
  return OutcomeOf(db, sqlite3_key(db, key.data(), static_cast<int>(key.size())));
}
#else
// A key is refused rather than ignored, or the caller would get a plain file while taking it for a
// keyed one.
Outcome ApplyKey(sqlite3*, std::string_view key) {
  if (key.empty()) return {};
  return Misuse("keyed files need the cipher build");
}
#endif

// Old libraries have no flag that refuses a link, so the path is asked first.
int NoFollowFlag([[maybe_unused]] const std::string& path, bool& refused) {
  refused = false;
#ifdef SQLITE_OPEN_NOFOLLOW
  // With this flag sqlite3_open_v2 itself refuses a link, so refused stays false.
  return SQLITE_OPEN_NOFOLLOW;
#else
  std::error_code error;
  refused = std::filesystem::is_symlink(path, error);
  return 0;
#endif
}

}  // namespace

std::string LibraryVersion() { return sqlite3_libversion(); }

bool HasCipher() {
#ifdef SQLITE_HAS_CODEC
  return true;
#else
  return false;
#endif
}

bool Statement::Bind(int index, const ColumnValue& value) {
  switch (value.kind()) {
    case ColumnValue::Kind::kInteger: return BindInt64(index, value.integer());
    case ColumnValue::Kind::kText: return BindText(index, value.text());
    case ColumnValue::Kind::kReal: return BindDouble(index, value.real());
    case ColumnValue::Kind::kNone: return BindNull(index);
  }
  return false;
}

bool Statement::BindBorrowed(int index, const ColumnValue& value) {
  if (value.kind() == ColumnValue::Kind::kText) return BindBorrowedText(index, value.text());
  return Bind(index, value);
}

// SQLITE_STATIC makes SQLite keep the pointer instead of a copy: the text must stay alive and
// unchanged until the parameter is bound anew or cleared, or the statement is finalized.
bool Statement::BindBorrowedText(int index, std::string_view value) {
  return sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

bool Statement::BindInt64(int index, std::int64_t value) {
  return sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

bool Statement::BindBlob(int index, std::string_view bytes) {
  return sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) == SQLITE_OK;
}

// SQLITE_TRANSIENT has SQLite copy the text before the call returns, so the caller may drop it at
// once. A view whose data pointer is null binds NULL, not an empty text.
bool Statement::BindText(int index, std::string_view value) {
  return sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
         SQLITE_OK;
}

bool Statement::BindDouble(int index, double value) {
  return sqlite3_bind_double(statement_, index, value) == SQLITE_OK;
}

bool Statement::BindNull(int index) { return sqlite3_bind_null(statement_, index) == SQLITE_OK; }

// Codes other than a row or the end, such as SQLITE_BUSY or a broken constraint, all become
// kError; Database::LastOutcome tells which it was.
Statement::StepResult Statement::Step() {
  switch (sqlite3_step(statement_)) {
    case SQLITE_ROW: return StepResult::kRow;
    case SQLITE_DONE: return StepResult::kDone;
    default: return StepResult::kError;
  }
}

// Clears the bindings as well, so a parameter not bound again is NULL in the next run; Restart
// keeps them. False repeats the failure of the last step and does not mean that the reset failed.
bool Statement::Reset() {
  sqlite3_clear_bindings(statement_);
  return sqlite3_reset(statement_) == SQLITE_OK;
}

// The result repeats the error of the last step, which Step has told.
void Statement::Restart() { static_cast<void>(sqlite3_reset(statement_)); }

// Like Reset, this reports the last step's error. The pointer is cleared because the handle is
// gone whatever the result.
bool Statement::Finalize() {
  const int result = sqlite3_finalize(statement_);
  statement_ = nullptr;
  return result == SQLITE_OK;
}

int Statement::ColumnCount() const { return sqlite3_column_count(statement_); }

// An index out of range, NULL and a blob all give the empty value. The type is asked before the
// value is read, since a conversion by a column call would leave it undefined.
ColumnValue Statement::Column(int index) const {
  if (index < 0 || index >= ColumnCount()) return {};
  switch (sqlite3_column_type(statement_, index)) {
    case SQLITE_INTEGER: return ColumnValue(static_cast<std::int64_t>(sqlite3_column_int64(statement_, index)));
    case SQLITE_FLOAT: return ColumnValue(sqlite3_column_double(statement_, index));
    case SQLITE_TEXT: return ColumnValue(ColumnText(index));
    default: return {};
  }
}

std::int64_t Statement::ColumnInt64(int index) const { return sqlite3_column_int64(statement_, index); }

std::string Statement::ColumnText(int index) const { return std::string(ColumnTextView(index)); }

// The text is fetched before its size, as fetching may convert the value and change the byte
// count. The view points into SQLite's memory and ends with the next step, reset or finalize.
std::string_view Statement::ColumnTextView(int index) const {
  const auto* text = sqlite3_column_text(statement_, index);
  if (text == nullptr) return {};
  return std::string_view(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement_, index));
}

std::string Statement::ColumnName(int index) const {
  const char* name = sqlite3_column_name(statement_, index);
  return name == nullptr ? std::string() : std::string(name);
}

// SQLite gives null for a column that is an expression, such as COUNT(*), and that becomes an
// empty string.
std::string Statement::ColumnDeclaredType(int index) const {
  const char* type = sqlite3_column_decltype(statement_, index);
  return type == nullptr ? std::string() : std::string(type);
}

bool Database::Open(const std::string& path, bool no_follow, Access access) {
  if (db_ != nullptr) return false;
  int flags = SQLITE_OPEN_FULLMUTEX;
  // Read-only access does not create a missing file: the open fails instead.
  flags |= access == Access::kReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (no_follow) {
    bool refused = false;
    flags |= NoFollowFlag(path, refused);
    if (refused) return false;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still leaves a handle to release; closing a null one does nothing.
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, static_cast<int>(kBusyTimeout.count()));
  // A file that is not a database fails here rather than at the first use.
  if (sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  path_ = path;
  return true;
}

Outcome Database::OpenKeyed(const std::string& path, std::string_view key) {
  if (db_ != nullptr) return Misuse("open already");
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  Outcome outcome = OutcomeOf(db, sqlite3_open_v2(path.c_str(), &db, flags, nullptr));
  // The key has to be set before the first read, which already needs it to decrypt the file.
  if (outcome.ok()) outcome = ApplyKey(db, key);
  if (outcome.ok()) {
    sqlite3_busy_timeout(db, static_cast<int>(kBusyTimeout.count()));
    // The first read is where a key that does not fit shows.
    outcome = OutcomeOf(db, sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr));
  }
  if (!outcome.ok()) {
    // The outcome was made before this close, as the error text belongs to the connection.
    sqlite3_close(db);
    return outcome;
  }
  db_ = db;
  path_ = path;
  return {};
}

Outcome Database::Attach(const std::string& path, std::string_view alias, std::string_view key) const {
  if (!HasCipher() && !key.empty()) return Misuse("keyed files need the cipher build");
  // With the cipher, an attachment without a KEY clause would take the
  // main file's key; the empty key names a file without one.
  const std::string_view sql = HasCipher() ? "ATTACH DATABASE ?1 AS ?2 KEY ?3" : "ATTACH DATABASE ?1 AS ?2";
  Outcome failure;
  auto statement = Prepare(sql, failure);
  if (!statement) return failure;
  if (!statement->BindText(1, path) || !statement->BindText(2, alias) || (HasCipher() && !statement->BindText(3, key))) {
    return LastOutcome();
  }
  if (statement->Step() == Statement::StepResult::kError) {
    // The error is taken before Finalize makes another call on the connection.
    Outcome outcome = LastOutcome();
    static_cast<void>(statement->Finalize());
    return outcome;
  }
  return {};
}

Outcome Database::BackupTo(std::string_view schema, const Database& destination) const {
  if (db_ == nullptr || destination.db_ == nullptr) return Misuse("not open");
  const std::string source_schema(schema);
  // Taken first, the read transaction waits for a writer's lock through
  // the busy handler, where a backup step would only answer SQLITE_BUSY;
  // held, it keeps the copy one state of the file.
  const bool own_read = sqlite3_get_autocommit(db_) != 0;
  // Without autocommit the caller has a transaction open; it serves for the copy and stays the
  // caller's to end. The SELECT is needed because a plain BEGIN takes no lock until something is
  // read. Quotes in the name are doubled: a"b becomes "a""b".
  if (own_read) {
    std::string quoted;
    for (const char c : source_schema) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    const std::string begin = "BEGIN; SELECT COUNT(*) FROM \"" + quoted + "\".sqlite_master;";
    if (Outcome begun = Run(begin); !begun.ok()) {
      // BEGIN may have worked and only the SELECT failed, so the transaction is rolled back; what
      // the rollback itself reports is dropped.
      static_cast<void>(Run("ROLLBACK"));
      return begun;
    }
  }
  Outcome copied = CopyPages(source_schema, destination);
  if (own_read) {
    // COMMIT runs after a failed copy too, to end the read; the copy's error then takes precedence
    // over its own.
    if (Outcome ended = Run("COMMIT"); copied.ok() && !ended.ok()) return ended;
  }
  return copied;
}

Outcome Database::CopyPages(const std::string& source_schema, const Database& destination) const {
  // SQLite records a failure of this call on the destination, so the error is read there.
  sqlite3_backup* backup = sqlite3_backup_init(destination.db_, "main", db_, source_schema.c_str());
  if (backup == nullptr) return destination.LastOutcome();
  int step = SQLITE_OK;
  do {
    // -1 asks for all remaining pages in one step. Busy and locked are not final: the loop pauses
    // 50 ms and steps again, and leaves on done or another error.
    step = sqlite3_backup_step(backup, -1);
    if (step == SQLITE_BUSY || step == SQLITE_LOCKED) sqlite3_sleep(50);
  } while (step == SQLITE_OK || step == SQLITE_BUSY || step == SQLITE_LOCKED);
  // The backup is released before the step is judged, so a failed copy frees it too.
  const int finish = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE) return OutcomeOf(nullptr, step);
  return destination.LastOutcomeOr(finish);
}

Outcome Database::Run(std::string_view sql) const {
  if (db_ == nullptr) return Misuse("not open");
  // sqlite3_exec needs text ending in NUL, which a view does not promise. It runs several
  // statements in turn, as BackupTo needs, and stops at the first error.
  const std::string text(sql);
  return OutcomeOf(db_, sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr));
}

Outcome Database::LastOutcome() const {
  if (db_ == nullptr) return Misuse("not open");
  // The extended code is finer: 2067 for a UNIQUE violation, where the primary code is 19 for a
  // constraint of whatever kind.
  return OutcomeOf(db_, sqlite3_extended_errcode(db_));
}

Outcome Database::LastOutcomeOr(int code) const { return code == SQLITE_OK ? Outcome{} : OutcomeOf(db_, code); }

void Database::Close() {
  if (db_ == nullptr) return;
  // With statements still open, sqlite3_close_v2 puts off the release until the last is finalized,
  // so a Statement may outlive this call.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Database::CloseUnused() {
  if (db_ == nullptr) return true;
  // Unlike Close, sqlite3_close refuses while statements are open; db_ then stays set and the
  // database usable.
  if (sqlite3_close(db_) != SQLITE_OK) return false;
  db_ = nullptr;
  return true;
}

std::optional<Statement> Database::Prepare(std::string_view sql) const {
  Outcome failure;
  return Prepare(sql, failure);
}

std::optional<Statement> Database::Prepare(std::string_view sql, Outcome& failure) const {
  if (db_ == nullptr) {
    failure = Misuse("not open");
    return std::nullopt;
  }
  sqlite3_stmt* statement = nullptr;
  // Only the first statement in sql is compiled; text after it is ignored. Blank text or a mere
  // comment gives SQLITE_OK with a null statement, which is reported as misuse, since the
  // connection has no error to show.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK ||
      statement == nullptr) {
    failure = statement == nullptr && sqlite3_errcode(db_) == SQLITE_OK ? Misuse("no statement") : LastOutcome();
    sqlite3_finalize(statement);
    return std::nullopt;
  }
  return Statement(statement);
}

int Database::Changes() const { return db_ ? sqlite3_changes(db_) : 0; }

std::int64_t Database::LastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

// Runs one statement for one step and drops a row it may give; Run takes several.
bool Database::Execute(std::string_view sql) const {
  auto statement = Prepare(sql);
  return statement && statement->Step() != Statement::StepResult::kError;
}

}  // namespace kelo::sqlite
