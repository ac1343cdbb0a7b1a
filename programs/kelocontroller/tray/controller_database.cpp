/*
 * Joins the data layer's secrets, database set, audit trail and backup behind the two interfaces
 * the controller uses. The constructor reads the secrets once; Open and RunBackup each check for
 * them first and log the kept fault when they are missing. Open builds the set, whose connection
 * then goes along with each audit entry until Close drops it. Log lines from all of them pass
 * through LogLine, which translates them.
 */
#include "programs/kelocontroller/tray/controller_database.h"

#include <time.h>

#include <utility>
#include <variant>

#include "kits/companion/service/server_settings.h"
#include "kits/companion/service/text_catalog.h"
#include "kits/companion/data/backup.h"

namespace kelo::controller {
namespace {

// A line of the data layer is a catalog text, or a step code, ": " and one.
std::string TranslatedLine(const std::string& text) {
  // A text that comes back unchanged counts as having no entry. "DBOpen E0: x" is then split at
  // index 9: the first 11 characters stay and only "x" is looked up.
  const std::string whole = Tr(text);
  if (whole != text) return whole;
  const std::size_t colon = text.find(": ");
  if (colon == std::string::npos) return text;
  return text.substr(0, colon + 2) + Tr(text.substr(colon + 2));
}

}  // namespace

CControllerData::CControllerData(ControllerDataConfig config) : config_(std::move(config)) {
  auto read = data::ReadDatabaseSecrets(data::DatabaseKeyPath());
  if (auto* secrets = std::get_if<data::DatabaseSecrets>(&read)) {
    secrets_ = std::move(*secrets);
  } else {
    secrets_fault_ = std::get<std::string>(read);
  }
  // Made with or without secrets, so AddAuditEntry can use trail_ unchecked.
  trail_ = std::make_unique<data::AuditTrail>(secrets_ ? secrets_->salt : std::string(), DataLog());
}

void CControllerData::LogLine(const std::string& text) const {
  if (config_.log) config_.log(TranslatedLine(text));
}

data::DataLog CControllerData::DataLog() const {
  // Every level reaches svr.log: the level log of other systems has no
  // reader here.
  return [this](int, const std::string& text) { LogLine(text); };
}

bool CControllerData::Open() {
  if (!secrets_) {
    LogLine("DBOpen E0: " + secrets_fault_);
    return false;
  }
  data::DatabaseSetConfig config;
  const std::filesystem::path data_path = config_.data_path;
  config.locate = [data_path](const std::string& name) { return FindDataFile(name, data_path); };
  config.run_updater = data::UpdaterRunner(config_.updater, data_path / "data",
                                           std::chrono::duration_cast<std::chrono::milliseconds>(kUpdaterBound));
  config.secrets = *secrets_;
  config.erp_enabled = config_.erp_enabled && config_.erp_enabled();
  config.log = DataLog();
  // Kept even when its Open fails, so status() still asks this set.
  set_ = std::make_unique<data::DatabaseSet>(std::move(config));
  return set_->Open();
}

bool CControllerData::AddAuditEntry(const AuditEntry& entry) {
  data::AuditRecord record{entry.level, entry.date, entry.time, entry.text, entry.user};
  // Null before Open and after Close; the trail is handed the entry all the same.
  const kelo::sqlite::Database* db = set_ ? set_->connection() : nullptr;
  return trail_->Add(std::move(record), db);
}

int CControllerData::RunBackup() {
  if (!secrets_) {
    LogLine("Backup E0: " + secrets_fault_);
    return 1;
  }
  const std::string folder = config_.backup_folder ? config_.backup_folder() : std::string();
  if (folder.empty() || config_.data_path.empty()) return 1;
  data::BackupRequest request;
  request.data_folder = config_.data_path / "data";
  request.backup_folder = folder;
  request.key = secrets_->key;
  const time_t now = ::time(nullptr);
  ::localtime_r(&now, &request.local_time);
  return data::RunBackup(request, DataLog()).result;
}

// Afterwards status() gives 0 and connection() null, while the trail stays usable.
void CControllerData::Close() { set_.reset(); }

}  // namespace kelo::controller
