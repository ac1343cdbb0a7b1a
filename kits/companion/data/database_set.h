// The controller's database set: the version check of SysData.db alone,
// the updater run when the set is missing or of another version, then
// PatData.db opened with ProcData.db, MastData.db and SysData.db attached
// as MyProcData, MyMastData and MySysData, all with the one key.
//
// Every failure leaves the set closed and is logged as an error line with
// its step code (and SQLite's result where SQLite was asked).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kits/companion/data/data_log.h"
#include "kits/companion/data/database_key.h"
#include "kits/companion/data/managed_db.h"

namespace kelo::controller::data {

inline constexpr char kUpdateFreshOrLegacy[] = "UpdFreshOrLegacy";
inline constexpr char kUpdateWithVersionCheck[] = "UpdWithDBVersionCheck";

// Status word bits the opening sets.
inline constexpr std::uint32_t kStatusDatabaseError = 0x4;
inline constexpr std::uint32_t kStatusDatabaseOrAuditError = 0x8;

struct DatabaseSetConfig {
  // The path of a file of the set below the base data folder, or an empty
  // path when there is none.
  std::function<std::filesystem::path(const std::string& name)> locate;
  // Runs the updater with the one argument to its end; its exit code, or a
  // negative value when it could not start, did not end normally or was
  // ended at its time-out.
  std::function<int(const std::string& argument)> run_updater;
  DatabaseSecrets secrets;
  bool erp_enabled = false;
  DataLog log;
};

// The project's updater program `dbu` run through the process launcher
// with the argument and the folder the set's files are made in, ended when
// it has not finished within the bound.
std::function<int(const std::string& argument)> UpdaterRunner(std::filesystem::path program,
                                                              std::filesystem::path data_folder,
                                                              std::chrono::milliseconds bound);

class DatabaseSet {
 public:
  explicit DatabaseSet(DatabaseSetConfig config);

  // True when the set is open; called once.
  bool Open();
  bool is_open() const { return open_; }
  // The status bits the opening set.
  std::uint32_t status() const { return status_; }
  // The connection, once open.
  ManagedDB* connection() const { return open_ ? connection_.get() : nullptr; }
  DBManager& manager() { return manager_; }
  std::int64_t erp_max_instrument_id() const { return erp_max_instrument_id_; }
  std::int64_t erp_max_device_id() const { return erp_max_device_id_; }

 private:
  // The updater's argument when the set needs it, none when it is up to
  // date; false when the check failed.
  bool CheckVersion(std::optional<std::string>& argument);
  bool RunUpdater(const std::string& argument);
  bool OpenConnection();
  bool ReadErpCounters();
  void Fail(std::uint32_t bits, const std::string& line);

  DatabaseSetConfig config_;
  DBManager manager_;
  std::unique_ptr<ManagedDB> connection_;
  bool open_ = false;
  std::uint32_t status_ = 0;
  std::int64_t erp_max_instrument_id_ = 0;
  std::int64_t erp_max_device_id_ = 0;
};

}  // namespace kelo::controller::data
