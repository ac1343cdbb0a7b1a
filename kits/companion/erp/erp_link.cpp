/*
 * Splits an ERP task into a part on the loop, a job pushed to the worker and, where there is an
 * answer, a call posted back to the loop. Jobs carry copies of the account, counters and device
 * lists, so later changes to the link do not reach them. Fetched instruments go into the store and
 * just their key is posted; UpdateInstruments takes them out, writes them and starts the next
 * stage, from new instruments through the instrument update to the devices.
 */
#include "kits/companion/erp/erp_link.h"

#include <memory>
#include <utility>

#include "kits/companion/erp/erp_jobs.h"
#include "kits/companion/erp/erp_request.h"
#include "kits/companion/erp/erp_store.h"
#include "platform/sys/threads.h"

namespace kelo::controller::erp {

using kelo::corelib::MakeManaged;

ErpLink::ErpLink(ErpLinkHooks hooks, int timeout_seconds) : hooks_(std::move(hooks)) {
  // The hooks are already in place here, which PostedLog needs: it copies two functions out of
  // them.
  worker_ = MakeManaged<CErpWorker>(timeout_seconds, PostedLog());
}

// The worker posts to the loop; it ends before what its answers use.
ErpLink::~ErpLink() {
  worker_->BeginShutdown();
  worker_->Stop();
}

void ErpLink::Configure(bool enabled, const std::string& connection_text, std::int64_t highest_instrument_id,
                        std::int64_t device_counter) {
  enabled_ = enabled;
  // An incomplete text leaves no account, which CheckConnection then treats like a link that is
  // switched off.
  account_ = ParseErpConnectionText(connection_text);
  highest_instrument_id_ = highest_instrument_id;
  device_counter_ = device_counter;
}

bool ErpLink::Start() { return worker_->Start(THREAD_PRIORITY_BELOW_NORMAL); }

void ErpLink::Log(const std::string& line, ErpFault fault) const {
  if (hooks_.log) hooks_.log(line, fault);
}

ErpLog ErpLink::PostedLog() const {
  // Copies of the two functions are captured, not the link, so a line can be posted from the
  // worker and written later on the loop.
  return [post = hooks_.post, log = hooks_.log](const std::string& line, ErpFault fault) {
    post([log, line, fault] { log(line, fault); });
  };
}

bool ErpLink::CheckConnection() const {
  if (enabled_ && account_) return true;
  for (const std::string& line : NoConnectionParamsLines()) Log(line);
  return false;
}

void ErpLink::RunJob(const std::string& command, bool with_devices) {
  if (!CheckConnection()) return;
  if (with_devices) {
    SyncDevices();
    return;
  }
  FetchInstruments(command);
}

void ErpLink::FetchInstruments(const std::string& command) {
  const std::uint64_t job_number = next_job_number_++;
  const std::int64_t highest = highest_instrument_id_;
  worker_->Push([this, account = account_, command, highest, job_number](ErpSession& session) {
    if (command == "RovuConnectionTest" || !session.Open(account)) return;
    // The namespace must be named: the member of the same name hides the free function.
    std::optional<InstrumentFetch> fetch = erp::FetchInstruments(session, command, highest, job_number);
    if (!fetch) return;
    {
      // The block ends the lock before the post. The entry is in the store before its key goes
      // out, so the request that follows finds it.
      kelo::MutexLock lock(store_lock_);
      store_.emplace(fetch->key, std::move(fetch->datasets));
    }
    hooks_.post([this, key = fetch->key] { hooks_.queue_instrument_update(key); });
  });
}

void ErpLink::SyncDevices() {
  const kelo::sqlite::Database* database = hooks_.database();
  std::optional<DeviceLists> lists;
  if (database != nullptr) lists = ErpStore(*database, hooks_.log).ReadDevices();
  if (lists && lists->known.Count() > 0) {
    worker_->Push([account = account_, known = lists->known](ErpSession& session) {
      if (session.Open(account)) static_cast<void>(UpdateDevices(session, known));
    });
  }
  if (lists && lists->fresh.Count() > 0) {
    // The job starts from the counter's value at this moment; the advanced value comes back with
    // the answer.
    worker_->Push([this, account = account_, fresh = lists->fresh, counter = device_counter_](ErpSession& session) {
      if (!session.Open(account)) return;
      DeviceCreation creation = CreateDevices(session, fresh, counter);
      hooks_.post([this, creation = std::move(creation)] { TakeCreatedDevices(creation); });
    });
  }
  Log("Syncing devices to Rovu finished.");
}

void ErpLink::TakeCreatedDevices(const DeviceCreation& creation) {
  // Taken over even when no device was created: the run may have used up numbers, and the next one
  // must start past them.
  device_counter_ = creation.device_counter;
  const kelo::sqlite::Database* database = hooks_.database();
  if (database != nullptr && creation.created.Count() > 0)
    static_cast<void>(ErpStore(*database, hooks_.log).StoreDeviceIds(creation.created));
  SaveCounters();
}

void ErpLink::SaveCounters() const {
  const kelo::sqlite::Database* database = hooks_.database();
  if (database != nullptr) static_cast<void>(ErpStore(*database, hooks_.log).SaveCounters(highest_instrument_id_, device_counter_));
}

int ErpLink::UpdateInstruments(const std::string& key) {
  CKeloData datasets;
  {
    // The entry is moved out and erased under the lock, so it is served once; a second request for
    // the key goes on with an empty list.
    kelo::MutexLock lock(store_lock_);
    const auto found = store_.find(key);
    if (found != store_.end()) {
      datasets = std::move(found->second);
      store_.erase(found);
    }
  }
  const std::optional<InstrumentWrite> write = InstrumentWriteOf(key);
  if (!write) return 1;
  const kelo::sqlite::Database* database = hooks_.database();
  int result = 1;
  if (database == nullptr) {
    Log("Error when syncing Rovu data. Database not ready.", ErpFault::kDatabaseNotReady);
  } else {
    const ErpStore store(*database, hooks_.log);
    const std::int64_t before = highest_instrument_id_;
    result = store.StoreInstruments(*write, datasets, highest_instrument_id_);
    if (highest_instrument_id_ != before) SaveCounters();
    // An insert is followed by the update fetch whatever its result was; that fetch comes back
    // here as an update, which starts the device run below.
    if (*write == InstrumentWrite::kInsert) RunJob("RovuSyncInstUpdate", false);
    if (result == 0 && store.NoteInstrumentsChanged("EWM3")) Log("Syncing Rovu instruments data finished.");
  }
  if (*write == InstrumentWrite::kUpdate) RunJob("RovuSyncDev", true);
  return result;
}

void ErpLink::OnChargeNotice(const std::string& text) {
  if (!enabled_) return;
  const std::int64_t charge = ChargeOfNotice(text);
  if (!account_) {
    ResetCharge(0);
    return;
  }
  worker_->Push([this, account = account_, charge](ErpSession& session) {
    // A session that does not open, a failed call and a charge without instrument all end as 0,
    // which ResetCharge logs as an invalid batch number.
    std::optional<std::int64_t> instrument = session.Open(account) ? ChargeInstrument(session, charge) : std::nullopt;
    hooks_.post([this, instrument] { ResetCharge(instrument.value_or(0)); });
  });
}

void ErpLink::ResetCharge(std::optional<std::int64_t> instrument_id) {
  const kelo::sqlite::Database* database = hooks_.database();
  if (database == nullptr || instrument_id.value_or(0) == 0) {
    Log("Error: invalid batch number in patient assignment");
    return;
  }
  static_cast<void>(ErpStore(*database, hooks_.log).ResetChargeInstruments(*instrument_id));
}

void ErpLink::WriteReleaseData(std::vector<odbc::OdbcParameter> parameters) {
  if (!CheckConnection()) return;
  // The lambda is mutable so that the job can move its parameters on into the call instead of
  // copying them.
  worker_->Push([account = account_, parameters = std::move(parameters)](ErpSession& session) mutable {
    if (session.Open(account)) static_cast<void>(erp::WriteReleaseData(session, std::move(parameters)));
  });
}

}  // namespace kelo::controller::erp
