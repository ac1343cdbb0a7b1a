// The database objects the backup jobs hold by shared pointer: a database
// with one SQLite implementation, prepared statements with one SQLite
// implementation, and the typed value of one result cell. They stand on
// the connection and statements of database.h and add what shared
// ownership needs: a statement lives as long as any holder keeps it, and a
// database refuses to close while one lives.
//
// Nothing is raised: failures are false, 0, an empty pointer or empty text.
// A database and its statements are used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/corelib/sqlite/database.h"

namespace kelo::qmt {

// One cell: an integer (type 1), a text (2) or a double (3). NULL and
// BLOB cells have no value at all (an empty pointer).
using ColumnValue = sqlite::ColumnValue;
using ColumnValuePtr = std::shared_ptr<const ColumnValue>;

inline int GetType(const ColumnValue& value) { return static_cast<int>(value.kind()); }

class Statement : public std::enable_shared_from_this<Statement> {
 public:
  // What Step answers: the statement is on a row, or it has finished (done
  // or failed) and starts again from the first row with the same bindings.
  static constexpr int kStepFailed = 0;
  static constexpr int kStepDone = 1;
  static constexpr int kStepRow = 2;

  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  virtual ~Statement() = default;

  virtual bool Finalize() { return true; }
  virtual bool Reset() { return false; }
  virtual int Step() { return kStepFailed; }
  // Parameters count from 1 as SQLite counts them; 0 is passed on and
  // refused there.
  virtual bool Bind(int /*index*/, const ColumnValuePtr& /*value*/) { return false; }
  virtual bool BindDouble(int /*index*/, double /*value*/) { return false; }
  virtual bool BindInt64(int /*index*/, std::int64_t /*value*/) { return false; }
  virtual bool BindText(int /*index*/, const char* /*text*/) { return false; }
  // Among equally named columns the last one answers.
  virtual ColumnValuePtr GetColumn(const char* /*name*/) { return nullptr; }
  // Columns count from 0.
  virtual ColumnValuePtr GetColumn(int /*index*/) { return nullptr; }
  virtual int GetColumnCount() { return 0; }
  virtual std::string GetColumnName(int /*index*/) { return {}; }
};

using StatementPtr = std::shared_ptr<Statement>;

class StatementSqLite final : public Statement {
 public:
  explicit StatementSqLite(sqlite::Statement statement) : statement_(std::move(statement)) {}
  ~StatementSqLite() override { static_cast<void>(Finalize()); }

  bool Finalize() override;
  bool Reset() override;
  int Step() override;
  bool Bind(int index, const ColumnValuePtr& value) override;
  bool BindDouble(int index, double value) override;
  bool BindInt64(int index, std::int64_t value) override;
  bool BindText(int index, const char* text) override;
  ColumnValuePtr GetColumn(const char* name) override;
  ColumnValuePtr GetColumn(int index) override;
  int GetColumnCount() override;
  std::string GetColumnName(int index) override;

 private:
  bool Live() const { return !statement_.IsFinalized(); }

  sqlite::Statement statement_;
};

class Database : public std::enable_shared_from_this<Database> {
 public:
  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  virtual ~Database() = default;

  // False when open already or the file does not open.
  virtual bool Open() = 0;
  // True when closed; false, and still open, while a statement lives.
  virtual bool Close() = 0;
  virtual StatementPtr PrepareStatement(const char* sql) = 0;

  void SetPath(const std::string& path) { path_ = path; }
  // A null path changes nothing.
  void SetPath(const char* path);
  const std::string& path() const { return path_; }
  // Before Open: a read-only database opens an existing file only.
  void SetReadOnly(bool read_only) { read_only_ = read_only; }
  bool read_only() const { return read_only_; }

  // An empty pointer for null SQL, and for text that holds no statement.
  StatementPtr Prepare(const char* sql);

 private:
  std::string path_;
  bool read_only_ = false;
};

class DatabaseSqLite final : public Database {
 public:
  // A statement still held when the database goes keeps the file open
  // until it ends.
  ~DatabaseSqLite() override = default;

  bool Open() override;
  bool Close() override;
  StatementPtr PrepareStatement(const char* sql) override;

  bool IsOpen() const { return connection_.IsOpen(); }
  // Runs one statement for one step; true when it ran (done or on a row).
  bool Execute(const char* sql);
  // Creates the folder of the file unless read-only, then opens it; the
  // folder's failure shows as the open's.
  bool CreateFolder();

 private:
  sqlite::Database connection_;
};

}  // namespace kelo::qmt
