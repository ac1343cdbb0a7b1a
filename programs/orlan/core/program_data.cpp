/*
 * Opens the program's databases at startup and reports the outcome in a StartupData.
 * OpenProgramData reads the data path and the key file, then calls ProgramDatabases::Open, which
 * opens the main file, registers it with the manager and attaches the other files to that one
 * connection. The first step that fails ends the sequence, and databases_open_ becomes true only
 * when all have passed.
 */
#include "programs/orlan/core/program_data.h"

#include <utility>
#include <variant>

#include "programs/orlan/core/data_folders.h"

namespace kelo::orlan {

namespace data = kelo::controller::data;

namespace {

std::string RefusedText(const std::string& file) {
  return file + " does not open with the database key of this installation and is not read";
}

}  // namespace

std::string LanguageCode(std::string_view locale_name, bool catalog_found) {
  // Keeps what stands before the first underscore, dot or at sign, or the whole name when there is
  // none. de_AT.UTF-8 gives de, and so DE if the catalog was found; de without a catalog gives EN.
  const std::string_view language = locale_name.substr(0, locale_name.find_first_of("_.@"));
  return catalog_found && language == "de" ? "DE" : "EN";
}

StartupData OpenProgramData(ProgramDatabases& databases, const data::DataLog& log) {
  StartupData startup;
  startup.data_path = ReadBaseDataPath();
  auto secrets = data::ReadDatabaseSecrets(data::DatabaseKeyPath());
  // The result holds either the secrets or a text saying what went wrong. In the second case the
  // caller still gets the data path, which is set before.
  if (const std::string* problem = std::get_if<std::string>(&secrets)) {
    if (log) log(data::kLevelError, "No database key: " + *problem);
    return startup;
  }
  const data::DatabaseSecrets& read = std::get<data::DatabaseSecrets>(secrets);
  // Set before Open, so the salt reaches the caller even when a database does not open.
  startup.salt = read.salt;
  startup.databases_open = databases.Open(startup.data_path, read);
  return startup;
}

// manager_ and memory_ take log_, not the parameter, which has been moved from by then. Members
// are initialised in declaration order, so log_ has to be declared before them.
ProgramDatabases::ProgramDatabases(data::DataLog log)
    : log_(std::move(log)),
      manager_(log_),
      memory_(std::make_unique<data::ManagedDB>(":memory:", "", false, log_)) {}

ProgramDatabases::~ProgramDatabases() = default;

void ProgramDatabases::Log(int level, const std::string& text) const {
  if (log_) log_(level, text);
}

bool ProgramDatabases::Open(const std::filesystem::path& data_path, const data::DatabaseSecrets& secrets) {
  databases_open_ = false;
  const std::filesystem::path main_file = FindDataOrConfFile(kMainFile, data_path);
  if (main_file.empty()) {
    Log(data::kLevelError, std::string(kMainFile) + " not found");
    return false;
  }
  main_ = std::make_unique<data::ManagedDB>(main_file.string(), kMainFile, false, log_);
  if (OpenMain(secrets) != 0 || manager_.Register(*main_) != 0) return false;
  for (const char* name : kAttachedFiles) {
    const std::filesystem::path file = FindDataOrConfFile(name, data_path);
    if (file.empty()) {
      Log(data::kLevelError, std::string(name) + " not found");
      return false;
    }
    if (AttachFile(name, file.string(), secrets) != 0) return false;
  }
  databases_open_ = true;
  return true;
}

// A file is opened with the key given, never retried without it or with
// the fallback word: a file that does not take the key is not the set's,
// and one planted in the data folder must not be read as if it were.
int ProgramDatabases::OpenMain(const data::DatabaseSecrets& secrets) {
  const int opened = main_->OpenWithKeyFallback(secrets.key, secrets.fallback_key);
  if (opened == SQLITE_NOTADB) Log(data::kLevelError, RefusedText(kMainFile));
  return opened;
}

int ProgramDatabases::AttachFile(const std::string& alias, const std::string& file,
                                 const data::DatabaseSecrets& secrets) {
  const int attached = main_->AttachWithKeyFallback(alias, file, secrets.key, secrets.fallback_key);
  // SQLITE_NOTADB is SQLite's code for a file it cannot read as a database; other failure codes
  // are returned without a message from here.
  if (attached == SQLITE_NOTADB) Log(data::kLevelError, RefusedText(alias));
  return attached;
}

}  // namespace kelo::orlan
