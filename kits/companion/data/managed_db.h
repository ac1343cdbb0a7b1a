// ManagedDB: one connection of the controller, a main file with files
// attached under aliases so that one statement joins tables of all of
// them. DBManager: the registry of open connections, each with a number
// that is never reused and, where it has none, an alias made from it.
//
// Results: 0 for success, -1 for a refusal before SQLite was asked (a
// missing file, a full registry), else SQLite's primary result code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kits/companion/data/data_log.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::data {

class DBManager;

class ManagedDB : public kelo::sqlite::Database {
 public:
  struct Attachment {
    std::size_t sequence = 0;  // the list's length when it was added
    std::string file;
    std::string alias;
  };

  // file: the main file's path, or ":memory:" (as an empty path).
  ManagedDB(std::string file, std::string alias, bool delete_on_close, DataLog log);
  ~ManagedDB();
  ManagedDB(const ManagedDB&) = delete;
  ManagedDB& operator=(const ManagedDB&) = delete;

  bool IsMemory() const { return name_ == ":memory:"; }
  // The main file, which must exist (a memory database needs none).
  int Open(std::string_view key);
  // The main file, made when it is missing.
  int OpenFile(std::string_view key);
  int Attach(const std::string& alias, const std::string& file, std::string_view key);
  // A file given no key is tried without one, and once with the fallback
  // key when that fails with 26; a file given a key never gets the fallback.
  int AttachWithKeyFallback(const std::string& alias, const std::string& file, std::string_view key,
                            std::string_view fallback_key);
  // Open under the same rule: the fallback key only after 26 without a key.
  int OpenWithKeyFallback(std::string_view key, std::string_view fallback_key);

  // True when the folder exists and holds the file; a missing folder is
  // logged.
  static bool FileExists(const std::filesystem::path& path, const DataLog& log);

  const std::string& file() const { return file_; }
  const std::string& name() const { return name_; }
  const std::string& alias() const { return alias_; }
  std::uint32_t id() const { return id_; }
  bool keyed() const { return keyed_; }
  bool delete_on_close() const { return delete_on_close_; }
  const std::vector<Attachment>& attached() const { return attached_; }

 private:
  friend class DBManager;

  void Log(int level, const std::string& text) const;

  std::string file_;
  std::string name_;
  std::string alias_;
  bool delete_on_close_;
  DataLog log_;
  std::uint32_t id_ = 0;
  DBManager* manager_ = nullptr;
  bool keyed_ = false;
  std::vector<Attachment> attached_;
};

class DBManager {
 public:
  static constexpr std::size_t kMaxConnections = 10;

  explicit DBManager(DataLog log);
  // Closes every registered connection in order and deletes those made
  // to be deleted on close.
  ~DBManager();
  DBManager(const DBManager&) = delete;
  DBManager& operator=(const DBManager&) = delete;

  // The caller keeps the connection; 0 or -1.
  int Register(ManagedDB& connection);
  // The manager keeps a connection made to be deleted on close.
  int Register(std::unique_ptr<ManagedDB> connection);
  // 0 or -1; a connection the manager keeps is deleted.
  int Unregister(ManagedDB& connection);

  // The first registered connection of that file name (folder and
  // extension left out), without regard to case; none when there is none.
  ManagedDB* Find(std::string_view name) const;
  // The registered connection of the path's file name; when there is none
  // and not lookup_only, a new one the manager keeps, registered and opened
  // without a key (then with the fallback key), answered also when the
  // opening failed, which is logged.
  ManagedDB* GetDatabase(const std::string& path, bool lookup_only, std::string_view fallback_key);

  const std::string& library_version() const { return library_version_; }
  std::size_t size() const { return registrations_.size(); }

 private:
  struct Registration {
    std::uint32_t id;
    std::string alias;
    ManagedDB* connection;
    std::unique_ptr<ManagedDB> owned;
  };

  int Add(ManagedDB& connection, std::unique_ptr<ManagedDB> owned);
  void CloseAll();

  DataLog log_;
  std::vector<Registration> registrations_;
  std::string library_version_;
  std::uint32_t counter_ = 0;
};

}  // namespace kelo::controller::data
