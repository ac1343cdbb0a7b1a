// The controller's database set, audit rows and backups on the data
// layer: what the program hands the core as its database and its backup.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "programs/kelocontroller/core/controller.h"
#include "kits/companion/data/audit_trail.h"
#include "kits/companion/data/database_key.h"
#include "kits/companion/data/database_set.h"

namespace kelo::controller {

// How long the updater may run before the start gives up on the set.
inline constexpr std::chrono::minutes kUpdaterBound{10};

struct ControllerDataConfig {
  std::filesystem::path data_path;  // BaseDataPath
  std::filesystem::path updater;    // the program `dbu`
  // The settings' backup folder at the time of each run.
  std::function<std::string()> backup_folder;
  // Whether the ERP link is on, read when the set opens.
  std::function<bool()> erp_enabled;
  // Where every line of the data layer goes (translated, no time stamp).
  std::function<void(const std::string& line)> log;
};

class CControllerData : public IControllerDatabase, public IControllerBackup {
 public:
  // Reads the key file now: without it the set stays closed and every
  // backup fails, each saying why.
  explicit CControllerData(ControllerDataConfig config);
  // The trail's and the set's log lines come back to this object.
  CControllerData(const CControllerData&) = delete;
  CControllerData& operator=(const CControllerData&) = delete;

  bool Open() override;
  std::uint32_t status() const override { return set_ ? set_->status() : 0; }
  bool AddAuditEntry(const AuditEntry& entry) override;
  const kelo::sqlite::Database* connection() const override { return set_ ? set_->connection() : nullptr; }
  int RunBackup() override;
  // Closes the set while the log still has its reader.
  void Close();

 private:
  void LogLine(const std::string& text) const;
  data::DataLog DataLog() const;

  ControllerDataConfig config_;
  std::optional<data::DatabaseSecrets> secrets_;
  std::string secrets_fault_;
  std::unique_ptr<data::DatabaseSet> set_;
  std::unique_ptr<data::AuditTrail> trail_;
};

}  // namespace kelo::controller
