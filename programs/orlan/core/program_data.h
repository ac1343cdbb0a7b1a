// The assignment program's databases: its connection registry, the main
// connection (MastData.db with ProcData.db, SysData.db and OrlanSys.db
// attached under their file names) and the in-memory database, all opened
// with the controller's key so that both programs read the same files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "kits/companion/data/data_log.h"
#include "kits/companion/data/database_key.h"
#include "kits/companion/data/managed_db.h"

namespace kelo::orlan {

inline constexpr char kMainFile[] = "MastData.db";
inline constexpr const char* kAttachedFiles[] = {"ProcData.db", "SysData.db", "OrlanSys.db"};

// "DE" for a German locale name ("de", "de_CH.UTF-8", ...) whose catalog
// was found, else "EN".
std::string LanguageCode(std::string_view locale_name, bool catalog_found);

class ProgramDatabases;

// The start-up's data work: the data folder of the installation key, the
// secrets through the controller's key file (a missing or malformed file
// is logged and opens nothing), then the databases. The salt word for the
// audit hashes comes back for the message log; empty when none was read.
struct StartupData {
  std::filesystem::path data_path;
  std::string salt;
  bool databases_open = false;
};
StartupData OpenProgramData(ProgramDatabases& databases, const kelo::controller::data::DataLog& log);

class ProgramDatabases {
 public:
  explicit ProgramDatabases(kelo::controller::data::DataLog log);
  ~ProgramDatabases();
  ProgramDatabases(const ProgramDatabases&) = delete;
  ProgramDatabases& operator=(const ProgramDatabases&) = delete;

  // Opens the main file and attaches the three others, found around the
  // data folder, each with the key of `secrets` only (a file that does not
  // take it is refused with an error line); stops at the first failure and
  // keeps what was opened.
  // True (and databases_open()) only when all four are.
  bool Open(const std::filesystem::path& data_path, const kelo::controller::data::DatabaseSecrets& secrets);

  bool databases_open() const { return databases_open_; }
  // Null when MastData.db was not found.
  kelo::controller::data::ManagedDB* main() const { return main_.get(); }
  kelo::controller::data::ManagedDB& memory() { return *memory_; }
  kelo::controller::data::DBManager& manager() { return manager_; }

 private:
  int OpenMain(const kelo::controller::data::DatabaseSecrets& secrets);
  int AttachFile(const std::string& alias, const std::string& file,
                 const kelo::controller::data::DatabaseSecrets& secrets);
  void Log(int level, const std::string& text) const;

  kelo::controller::data::DataLog log_;
  // Before the connections: each leaves the registry as it goes.
  kelo::controller::data::DBManager manager_;
  std::unique_ptr<kelo::controller::data::ManagedDB> main_;
  std::unique_ptr<kelo::controller::data::ManagedDB> memory_;
  bool databases_open_ = false;
};

}  // namespace kelo::orlan
