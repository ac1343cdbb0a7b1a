/*
 * Opens and attaches SQLite files for ManagedDB and keeps the list of registered connections for
 * DBManager. The two point at each other: a registration holds the connection's address, and the
 * connection holds its manager so that its destructor can leave the list. Whichever side ends the
 * link must clear the connection's id and manager pointer before the object is destroyed. Some
 * registrations also own their connection, and removing such an entry deletes it.
 */
#include "kits/companion/data/managed_db.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>
#include <utility>

namespace kelo::controller::data {
namespace {

constexpr std::string_view kMemory = ":memory:";

std::string NameOf(const std::string& file) {
  // An empty path takes the memory name too, which is what IsMemory tests; "/data/PatData.db"
  // gives "PatData".
  if (file.empty() || file == kMemory) return std::string(kMemory);
  return std::filesystem::path(file).stem().string();
}

std::string Numbered(const char* pattern, std::uint32_t counter) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, static_cast<unsigned>(counter));
  return text;
}

// File names of the set are written in any case by the programs that name
// them; on a case-sensitive file system they still mean one file.
bool SameNameAnyCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. The
  // casts matter since tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

ManagedDB::ManagedDB(std::string file, std::string alias, bool delete_on_close, DataLog log)
    : file_(std::move(file)),
      name_(NameOf(file_)),
      alias_(std::move(alias)),
      delete_on_close_(delete_on_close),
      log_(std::move(log)) {}

ManagedDB::~ManagedDB() {
  if (manager_ != nullptr) static_cast<void>(manager_->Unregister(*this));
}

void ManagedDB::Log(int level, const std::string& text) const {
  if (log_) log_(level, text);
}

bool ManagedDB::FileExists(const std::filesystem::path& path, const DataLog& log) {
  std::error_code error;
  // A bare file name has no parent path and is looked for in the current folder. The error_code
  // overloads make a failed lookup answer false instead of throwing.
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  if (!std::filesystem::is_directory(folder, error)) {
    if (log) log(kLevelError, "Dir not found " + folder.string());
    return false;
  }
  return std::filesystem::is_regular_file(path, error);
}

int ManagedDB::Open(std::string_view key) {
  // OpenFile would make a missing file, so this check is what keeps Open from leaving a new empty
  // database behind.
  if (!IsMemory() && !FileExists(file_, log_)) {
    Log(kLevelError, "DB File not found " + file_);
    return -1;
  }
  return OpenFile(key);
}

int ManagedDB::OpenFile(std::string_view key) {
  const std::string path = IsMemory() ? std::string(kMemory) : file_;
  const kelo::sqlite::Outcome outcome = OpenKeyed(path, key);
  if (!outcome.ok()) {
    Log(kLevelError, StepLine("DB", outcome) + " (" + name_ + ")");
    return outcome.primary();
  }
  keyed_ = !key.empty();
  return 0;
}

int ManagedDB::Attach(const std::string& alias, const std::string& file, std::string_view key) {
  if (!FileExists(file, log_)) {
    Log(kLevelError, "DB File not found " + file);
    return -1;
  }
  // Aliases and paths are compared as exact text. Repeating an attachment with the same alias and
  // path succeeds without asking SQLite, and its key is not looked at.
  const auto same_alias = std::find_if(attached_.begin(), attached_.end(),
                                       [&](const Attachment& entry) { return entry.alias == alias; });
  if (same_alias != attached_.end()) {
    if (same_alias->file == file) return 0;
    // SQLite refuses the second attachment below, and that is what is answered.
    Log(kLevelError, "DataBase " + alias + " already attached from different file!");
  }
  // The qualified name reaches the base class, whose Attach takes the file before the alias, the
  // reverse of this method.
  const kelo::sqlite::Outcome outcome = kelo::sqlite::Database::Attach(file, alias, key);
  if (!outcome.ok()) {
    Log(kLevelError, StepLine("DBA", outcome) + " (" + alias + ")");
    return outcome.primary();
  }
  // Only successful attachments are listed, so a retry after a failed one does not meet its own
  // entry. The first gets sequence 0, the next 1.
  attached_.push_back({attached_.size(), file, alias});
  return 0;
}

int ManagedDB::AttachWithKeyFallback(const std::string& alias, const std::string& file, std::string_view key,
                                     std::string_view fallback_key) {
  if (!key.empty()) return Attach(alias, file, key);
  // The first attempt logs its own failure, so an error line precedes even a fallback that
  // succeeds.
  const int result = Attach(alias, file, {});
  if (result != SQLITE_NOTADB) return result;
  return Attach(alias, file, fallback_key);
}

int ManagedDB::OpenWithKeyFallback(std::string_view key, std::string_view fallback_key) {
  if (!key.empty()) return Open(key);
  const int result = Open({});
  if (result != SQLITE_NOTADB) return result;
  if (log_) log_(kLevelWarning, "DB " + name_ + " opened only with the fallback key");
  return Open(fallback_key);
}

DBManager::DBManager(DataLog log) : log_(std::move(log)), library_version_(kelo::sqlite::LibraryVersion()) {}

DBManager::~DBManager() { CloseAll(); }

int DBManager::Register(ManagedDB& connection) { return Add(connection, nullptr); }

int DBManager::Register(std::unique_ptr<ManagedDB> connection) {
  // The reference is taken before the pointer is moved; in a single call the move could come first
  // and leave nothing to dereference. The pointer must not be null.
  ManagedDB& held = *connection;
  return Add(held, std::move(connection));
}

int DBManager::Add(ManagedDB& connection, std::unique_ptr<ManagedDB> owned) {
  // With ten connections registered the next is refused, and an owned one is deleted when this
  // call ends. The refusal uses up no number.
  if (registrations_.size() >= kMaxConnections) {
    if (log_) log_(kLevelError, "Max DBs exceeded");
    return -1;
  }
  ++counter_;
  if (connection.alias_.empty()) {
    // The third registration gets "DB03", or "MEMDB03" for a memory database. The alias must be
    // set before the entry below copies it.
    connection.alias_ = Numbered(connection.IsMemory() ? "MEMDB%02u" : "DB%02u", counter_);
  }
  registrations_.push_back({counter_, connection.alias_, &connection, std::move(owned)});
  connection.id_ = counter_;
  connection.manager_ = this;
  return 0;
}

ManagedDB* DBManager::Find(std::string_view name) const {
  const auto entry = std::find_if(registrations_.begin(), registrations_.end(), [&](const Registration& registration) {
    return SameNameAnyCase(registration.connection->name(), name);
  });
  return entry == registrations_.end() ? nullptr : entry->connection;
}

ManagedDB* DBManager::GetDatabase(const std::string& path, bool lookup_only, std::string_view fallback_key) {
  // Only the name counts: files of the same name in different folders share one connection, as do
  // requests for ":memory:".
  if (ManagedDB* registered = Find(NameOf(path))) return registered;
  if (lookup_only) return nullptr;
  auto made = std::make_unique<ManagedDB>(path, "", true, log_);
  ManagedDB& connection = *made;
  // After a refusal the new connection is already deleted, so the reference must not be used.
  if (Register(std::move(made)) != 0) return nullptr;
  static_cast<void>(connection.OpenWithKeyFallback({}, fallback_key));
  return &connection;
}

int DBManager::Unregister(ManagedDB& connection) {
  const auto entry = std::find_if(registrations_.begin(), registrations_.end(),
                                  [&](const Registration& registration) { return registration.connection == &connection; });
  if (entry == registrations_.end()) return -1;
  // Clearing the manager first keeps the destructor of an owned connection from calling Unregister
  // again.
  connection.id_ = 0;
  connection.manager_ = nullptr;
  // A connection the manager kept ends here, after it left the list.
  std::unique_ptr<ManagedDB> owned = std::move(entry->owned);
  registrations_.erase(entry);
  owned.reset();
  return 0;
}

void DBManager::CloseAll() {
  // The entries are moved to a local list, so the manager counts no registrations while the
  // connections are closed in the order they were registered.
  std::vector<Registration> registrations = std::move(registrations_);
  registrations_.clear();
  for (Registration& registration : registrations) {
    ManagedDB& connection = *registration.connection;
    if (log_) log_(kLevelInfo, "DBMProc: " + registration.alias + " " + std::to_string(registration.id));
    if (connection.IsOpen()) {
      connection.Close();
      if (log_) log_(kLevelInfo, "Closed " + connection.name());
    }
    // Connections the caller keeps outlive this loop; without the cleared pointer their
    // destructors would later reach a manager that may be gone.
    connection.id_ = 0;
    connection.manager_ = nullptr;
    if (registration.owned) {
      if (log_) log_(kLevelInfo, "Deleting " + connection.name());
      registration.owned.reset();
    }
  }
}

}  // namespace kelo::controller::data
