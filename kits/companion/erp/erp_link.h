// ErpLink: the ERP link as the controller's loop runs it. It decides on the
// loop's thread what the ERP is asked (the synchronisation chain
// instruments, instrument update, devices; single instruments; charge
// notices; release reports), has every call made on the ERP worker, and
// takes the answers back on the loop through the post function, where they
// are written into the controller database.
//
// Without an account, or with the link switched off, each start only logs
// the "No connection params" lines. The fetched instruments wait in the
// update store under their key until request 224 takes them.
//
// Thread safety: everything but the update store on the loop's thread;
// store_lock_ guards the store, which the worker's answers fill.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kits/companion/codes/kelo_data.h"
#include "kits/companion/erp/erp_account.h"
#include "kits/companion/erp/erp_jobs.h"
#include "kits/companion/erp/erp_session.h"
#include "kits/companion/erp/erp_worker.h"
#include "kits/companion/odbc/odbc_connection.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/base/mutex.h"
#include "platform/base/thread_annotations.h"

namespace kelo::controller::erp {

struct ErpLinkHooks {
  // Runs the call on the loop's thread later; must keep working while the
  // link lives.
  std::function<void(std::function<void()>)> post;
  // A line for the server log, on the loop's thread.
  ErpLog log;
  // Queues request 224 with the key.
  std::function<void(const std::string& key)> queue_instrument_update;
  // The controller database while it is open, else null.
  std::function<const kelo::sqlite::Database*()> database;
};

class ErpLink {
 public:
  ErpLink(ErpLinkHooks hooks, int timeout_seconds);
  ~ErpLink();
  ErpLink(const ErpLink&) = delete;
  ErpLink& operator=(const ErpLink&) = delete;

  // The link's switch and account text, and the counters as the database
  // holds them.
  void Configure(bool enabled, const std::string& connection_text, std::int64_t highest_instrument_id,
                 std::int64_t device_counter);
  bool Start();

  // The job start: an instrument command, or the device synchronisation
  // with the controller's devices.
  void RunJob(const std::string& command, bool with_devices);
  // Request 224; 0, or 1 when the key's command is unknown or a write failed.
  int UpdateInstruments(const std::string& key);
  // A charge notice ("...CHRSID:<charge>") from the paced ERP queue.
  void OnChargeNotice(const std::string& text);
  // The release report's call with its parameters.
  void WriteReleaseData(std::vector<odbc::OdbcParameter> parameters);

  std::int64_t highest_instrument_id() const { return highest_instrument_id_; }
  std::int64_t device_counter() const { return device_counter_; }

 private:
  bool CheckConnection() const;
  void Log(const std::string& line, ErpFault fault = ErpFault::kNone) const;
  // The session's lines reach the loop as posted calls.
  ErpLog PostedLog() const;
  void FetchInstruments(const std::string& command);
  void SyncDevices();
  void TakeCreatedDevices(const DeviceCreation& creation);
  void ResetCharge(std::optional<std::int64_t> instrument_id);
  void SaveCounters() const;

  ErpLinkHooks hooks_;
  bool enabled_ = false;
  std::optional<ErpAccount> account_;
  std::int64_t highest_instrument_id_ = 0;
  std::int64_t device_counter_ = 0;
  std::uint64_t next_job_number_ = 1;
  kelo::corelib::CManagedObjectPtr<CErpWorker> worker_;
  kelo::Mutex store_lock_;
  std::multimap<std::string, CKeloData> store_ KELO_GUARDED_BY(store_lock_);
};

}  // namespace kelo::controller::erp
