#include "programs/kelocontroller/core/controller_link.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "programs/kelocontroller/core/record_sync.h"
#include "programs/kelocontroller/core/release_start.h"
#include "kits/companion/wire/request_codes.h"
#include "kits/companion/service/status_word.h"
#include "programs/kelocontroller/core/sync_sql.h"
#include "kits/companion/service/text_catalog.h"
#include "kits/companion/launcher/program_launcher.h"
#include "platform/registry/registry.h"
#include "platform/sys/clock.h"

namespace kelo::controller {
namespace {

constexpr char kLoggingKey[] = "Software\\Quorvane\\Orlan\\DcomLogging";
constexpr char kLoggingValue[] = "LoggingEnabled";
constexpr char kMainProgramLinkKey[] = "Software\\Quorvane\\Kelo\\PramixLnk";
constexpr char kRemoteReleaseValue[] = "RemoteRelease";
constexpr int kDelayCheckMs = 100;
// Empty contents of one record asked for again before it is given up.
constexpr int kEmptyContentRetries = 3;
constexpr std::int32_t kUserListKind = static_cast<std::int32_t>(link::PramixRequestKind::kUserList);
constexpr std::int32_t kDeviceListKind = 2001;
constexpr std::int32_t kRecordListKind = 2004;
constexpr std::int32_t kDeviceKind = static_cast<std::int32_t>(link::PramixRequestKind::kDevice);
constexpr std::int32_t kRecordKind = static_cast<std::int32_t>(link::PramixRequestKind::kRecord);

// A task's key before its first "$" and its option after it.
std::pair<std::string, std::string> SplitTask(const std::string& task) {
  const std::size_t dollar = task.find('$');
  if (dollar == std::string::npos) return {task, {}};
  return {task.substr(0, dollar), task.substr(dollar + 1)};
}

// The record's path in the id of the request that found no content:
// "[kind$(path)$...]".
std::string PathOfEmptyContent(const std::string& request_id) {
  const std::size_t first = request_id.find('$');
  const std::size_t last = request_id.rfind('$');
  if (first == std::string::npos || last <= first + 2) return {};
  return request_id.substr(first + 2, last - first - 3);
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::uint64_t NowMs() { return kelo::sys::CurrentClock().MonotonicMilliseconds(); }

std::string LocalTimestamp() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  return text;
}

}  // namespace

int ReadLinkLogLevel() {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kLoggingKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                      &disposition) != ERROR_SUCCESS)
    return 0;
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegQueryValueExA(key, kLoggingValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    value = 0;
    // Without the switch the link writes no files; the value tells the
    // administrator where to turn them on.
    (void)RegSetValueExA(key, kLoggingValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  }
  RegCloseKey(key);
  return static_cast<int>(value);
}

bool ReadRemoteRelease() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kMainProgramLinkKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  const bool read = RegQueryValueExA(key, kRemoteReleaseValue, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                                     &size) == ERROR_SUCCESS &&
                    type == REG_DWORD;
  RegCloseKey(key);
  return read && static_cast<std::int32_t>(value) > 0;
}

CControllerLink::CControllerLink(ControllerLinkOptions options, std::string language_code, LinkEvents events)
    : CPramixDComHandler(static_cast<std::uint32_t>(::getpid()), std::move(options.link)),
      failure_delay_(options.failure_delay),
      sync_timings_(options.sync),
      release_program_(std::move(options.release_program)),
      language_code_(std::move(language_code)),
      events_(std::move(events)) {
  Bind(wxEVT_TIMER, &CControllerLink::OnDelayTimer, this, kDelayTimerId);
}

CControllerLink::~CControllerLink() {
  delay_timer_.Stop();
  Unbind(wxEVT_TIMER, &CControllerLink::OnDelayTimer, this, kDelayTimerId);
}

// The password goes to the host's request only; no log here holds it.
void CControllerLink::VerifyClientUser(std::uint64_t connection, const std::string& user,
                                       const std::string& password, IUserVerifier::Answer answer) {
  if (checks_.contains(connection)) {
    events_.log(TrFormat("A second user check of one client is dropped (user %s)", {user}));
    return;
  }
  checks_.emplace(connection, Check{user, std::move(answer), std::nullopt, 0, NowMs()});
  if (CPramixDComHandler::VerifyClientUser(user, password, connection)) return;
  events_.log(TrFormat("The user check of %s could not be sent to the main program", {user}));
  SendAnswer(connection, kCheckNotSent);
}

void CControllerLink::ForgetClient(std::uint64_t connection) {
  DropVerifications(connection);
  checks_.erase(connection);
}

std::chrono::milliseconds CControllerLink::FailureWait(const std::string& user) const {
  const auto found = failures_.find(user);
  const int failures = found == failures_.end() ? 0 : found->second;
  // The wait applies to the failure about to be answered.
  const int beyond = failures + 1 - failure_delay_.answered_at_once;
  if (beyond <= 0) return std::chrono::milliseconds(0);
  return std::min(failure_delay_.step * beyond, failure_delay_.bound);
}

void CControllerLink::MatchPendingReply(std::int32_t result, const std::string& /*tag*/,
                                        const std::string& request_id) {
  const std::optional<std::uint64_t> connection = TakeVerification(request_id);
  if (!connection) return;
  const auto found = checks_.find(*connection);
  if (found == checks_.end()) return;
  Check& check = found->second;
  if (result == 0) {
    failures_.erase(check.user);
    SendAnswer(*connection, result);
    return;
  }
  const std::chrono::milliseconds wait = FailureWait(check.user);
  ++failures_[check.user];
  if (wait.count() == 0) {
    SendAnswer(*connection, result);
    return;
  }
  check.result = result;
  check.due_ms = NowMs() + static_cast<std::uint64_t>(wait.count());
  if (!delay_timer_.IsRunning()) delay_timer_.Start(kDelayCheckMs);
}

void CControllerLink::SendAnswer(std::uint64_t connection, long result) {
  const auto found = checks_.find(connection);
  if (found == checks_.end()) return;
  IUserVerifier::Answer answer = std::move(found->second.answer);
  checks_.erase(found);
  answer(result);
}

void CControllerLink::OnDelayTimer(wxTimerEvent&) {
  const std::uint64_t now = NowMs();
  std::vector<std::pair<std::uint64_t, long>> due;
  bool waiting = false;
  for (const auto& [connection, check] : checks_) {
    if (!check.due_ms) continue;
    if (now >= *check.due_ms) due.emplace_back(connection, check.result);
    else waiting = true;
  }
  for (const auto& [connection, result] : due) SendAnswer(connection, result);
  if (!waiting) delay_timer_.Stop();
}

// A success ends the failure bit that an earlier connect or tick set.
void CControllerLink::OnConnected() {
  if (state() == link::PramixLinkState::kConnected) {
    events_.status(kLinkFailed, false);
    events_.audit(4, Tr("Success: Connection to KeloDesk established.") + "\n\n");
    InitSync();
  } else {
    TellNoConnection(true);
  }
  next_sync_ms_ = NowMs() + kSyncPeriodMs;
}

bool CControllerLink::Synchronisable() const {
  const link::PramixLinkState now = state();
  return now == link::PramixLinkState::kStopped || now == link::PramixLinkState::kConnected ||
         now == link::PramixLinkState::kActive;
}

void CControllerLink::TellNoConnection(bool audited) {
  events_.status(kLinkFailed, true);
  const std::string text =
      Tr("Error when connecting to KeloDesk!") + "\n" + Tr("Can't establish a data conection to KeloDesk!") + "\n\n";
  if (audited) events_.audit(1, text);
  else events_.log(text);
  events_.notice(Tr("No connection to KeloDesk!"));
}

void CControllerLink::ExpireChecks() {
  const std::uint64_t now = NowMs();
  const auto timeout = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(link::CPramixReplies::kReplyTimeout).count());
  std::vector<std::uint64_t> expired;
  for (const auto& [connection, check] : checks_)
    if (!check.due_ms && now - check.asked_ms >= timeout) expired.push_back(connection);
  for (const std::uint64_t connection : expired) {
    events_.log(TrFormat("The main program did not answer the user check of %s", {checks_.at(connection).user}));
    ForgetClient(connection);
  }
}

void CControllerLink::RunDueTimers() {
  ExpireChecks();
  CheckStage();
  RequestNextRecord();
  if (!next_sync_ms_ || NowMs() < *next_sync_ms_) return;
  // A clock that leapt over several periods gives one tick, not a burst.
  next_sync_ms_ = NowMs() + kSyncPeriodMs;
  // The link thread makes the connection anew by itself; the tick only tells.
  if (Synchronisable()) InitSync();
  else TellNoConnection(false);
}

// A synchronisation still running is given up: the new one starts afresh.
void CControllerLink::InitSync() {
  ++sync_starts_;
  users_synced_ = 0;
  stage_users_.clear();
  devices_synced_ = 0;
  stage_devices_.clear();
  records_to_request_.clear();
  record_asked_.reset();
  EnterStage(Stage::kUsers);
  if (!RequestUserList()) events_.log(Tr("The user list could not be asked for"));
}

void CControllerLink::EnterStage(Stage stage) {
  stage_ = stage;
  stage_deadline_ms_ = NowMs() + static_cast<std::uint64_t>(sync_timings_.stage_timeout.count());
}

// A stage the main program left without an answer ends the
// synchronisation; what the stage gathered is not written.
void CControllerLink::CheckStage() {
  if (stage_ == Stage::kIdle || NowMs() < stage_deadline_ms_) return;
  // Asked records have their own time-out.
  if (stage_ == Stage::kRecords && (record_asked_ || !records_to_request_.empty())) return;
  const char* stage = stage_ == Stage::kUsers ? "user" : stage_ == Stage::kDevices ? "device" : "record list";
  ++sync_timeouts_;
  users_synced_ = 0;
  stage_users_.clear();
  devices_synced_ = 0;
  stage_devices_.clear();
  stage_ = Stage::kIdle;
  events_.log(TrFormat("The synchronisation stopped: the main program did not complete the %s stage within %s s",
                       {stage, std::to_string(sync_timings_.stage_timeout.count() / 1000)}) +
              "\n");
}

void CControllerLink::FinishSync(const std::string& text) {
  if (!text.empty()) events_.log(text);
  if (stage_ == Stage::kIdle) return;
  stage_ = Stage::kIdle;
  ++syncs_finished_;
}

void CControllerLink::FinishRecords() {
  FinishSync(Tr("Syncing records finished.") + "\n");
  if (events_.records_synchronised) events_.records_synchronised();
}

void CControllerLink::OnDataChanged(std::int32_t kind, const std::string& name) {
  if (stage_ == Stage::kUsers || stage_ == Stage::kDevices) EnterStage(stage_);
  if (kind == kUserListKind) {
    ++user_lists_;
    const CKeloData list = StoredList(name, kind);
    users_total_ = list.Count() > 0 ? list.Count() - 1 : 0;
    users_synced_ = 0;
    stage_users_.clear();
    events_.log(Tr("KeloDesk user detected: ") + std::to_string(users_total_) + "\n");
  } else if (kind == static_cast<std::int32_t>(link::PramixRequestKind::kUser)) {
    events_.queue_request(kLinkUserContent, name);
  } else if (kind == kDeviceListKind) {
    const CKeloData list = TakeStoredList(name, kind);
    devices_total_ = list.Count() > 0 ? list.Count() - 1 : 0;
    devices_synced_ = 0;
    stage_devices_.clear();
    events_.log(Tr("KeloDesk devices detected: ") + std::to_string(devices_total_) + "\n");
    // A list without devices is no reason to mark every device deleted.
    if (devices_total_ == 0) EndDeviceStage();
  } else if (kind == kDeviceKind) {
    events_.queue_request(kLinkDeviceContent, name);
  } else if (kind == kRecordListKind) {
    OnRecordList(name);
  } else if (kind == kRecordKind) {
    OnRecordContent(name);
  }
}

void CControllerLink::WriteDeviceContent(const std::string& key, const kelo::sqlite::Database* database) {
  const CKeloData content = TakeStoredList(key, kDeviceKind);
  ++devices_synced_;
  if (content.Count() > 0) stage_devices_.push_back(DeviceFromContent(content));
  if (devices_synced_ < devices_total_) return;
  if (database == nullptr) {
    events_.log(Tr("The devices could not be written: the database is not open") + "\n");
  } else if (std::optional<std::string> failure = WriteDevices(*database, stage_devices_)) {
    events_.database_failed(kStatementFailed);
    events_.log(TrFormat("The devices could not be written: %s", {*failure}) + "\n");
  }
  EndDeviceStage();
}

void CControllerLink::EndDeviceStage() {
  stage_devices_.clear();
  devices_synced_ = 0;
  devices_total_ = 0;
  if (record_list_requested_) return FinishSync({});
  record_list_requested_ = true;
  EnterStage(Stage::kRecords);
  if (!RequestRecordList()) FinishSync(Tr("The record list could not be asked for") + "\n");
}

void CControllerLink::OnRecordList(const std::string& name) {
  const CKeloData list = TakeStoredList(name, kRecordListKind);
  events_.log(Tr("Received the recordlist.") + "\n");
  events_.log(Tr("Syncing records") + "\n");
  std::vector<std::string> paths;
  for (std::size_t i = 1; i < list.Count(); ++i) paths.push_back(list.At(i)->AsText());
  const kelo::sqlite::Database* database = Database();
  if (database == nullptr) return FinishSync(Tr("Database error. Syncing records stopped.") + "\n");
  std::optional<std::vector<std::string>> wanted = RecordsToSync(*database, paths);
  if (!wanted) {
    events_.database_failed(kStatementFailed);
    return FinishSync(DatabaseFailure(*database) + "\n");
  }
  events_.log(std::to_string(wanted->size()) + " " + Tr("of") + " " + std::to_string(paths.size()) + " " +
              Tr("records need to be synchronized") + "\n");
  if (wanted->empty()) return FinishRecords();
  stage_ = Stage::kRecords;
  records_to_request_.assign(wanted->begin(), wanted->end());
  record_requests_ = 0;
  record_asked_.reset();
  next_record_ms_ = 0;
  RequestNextRecord();
}

void CControllerLink::OnRecordContent(const std::string& name) {
  if (name == "EmptyNode") return RetryEmptyContent();
  events_.log(Tr("Syncing record: ") + FileName(name) + "\n");
  events_.queue_request(kLinkRecordContent, name);
}

// The fourth empty content of one record in a row gives it up; the
// synchronisation goes on with the next.
void CControllerLink::RetryEmptyContent() {
  const CKeloData empty = TakeStoredList("EmptyNode", kRecordKind);
  const std::string path = empty.Count() > 1 ? PathOfEmptyContent(empty.At(1)->name) : std::string();
  if (path.empty()) return;
  int& tries = empty_contents_[path];
  if (tries >= kEmptyContentRetries) {
    empty_contents_.erase(path);
    events_.log(TrFormat("Stopping to sync file after %s tries: %s", {std::to_string(kEmptyContentRetries), path}) +
                "\n");
    return RecordDone(path);
  }
  ++tries;
  events_.log(Tr("No data for record: ") + FileName(path) + ". " + Tr("Try to sync again ...") + "\n");
  if (record_asked_ && *record_asked_ == path) {
    record_asked_.reset();
    records_to_request_.push_front(path);
    next_record_ms_ = NowMs() + static_cast<std::uint64_t>(sync_timings_.record_pacing.count());
    return RequestNextRecord();
  }
  events_.queue_release_task(path + "$PdfClearingAvailable");
}

// One record at a time, the pacing apart; a content that does not come
// within the stage's time-out is skipped.
void CControllerLink::RequestNextRecord() {
  if (stage_ != Stage::kRecords) return;
  const std::uint64_t now = NowMs();
  if (record_asked_) {
    if (now - record_asked_ms_ < static_cast<std::uint64_t>(sync_timings_.stage_timeout.count())) return;
    events_.log(TrFormat("The main program did not send the record %s; it is synchronised later", {*record_asked_}) +
                "\n");
    record_asked_.reset();
  }
  if (records_to_request_.empty()) return FinishRecords();
  if (now < next_record_ms_) return;
  record_asked_ = records_to_request_.front();
  records_to_request_.pop_front();
  record_asked_ms_ = now;
  next_record_ms_ = now + static_cast<std::uint64_t>(sync_timings_.record_pacing.count());
  ++record_requests_;
  if (!RequestRecord(*record_asked_)) {
    records_to_request_.clear();
    record_asked_.reset();
    FinishSync(Tr("The record list could not be synchronised: no connection to KeloDesk") + "\n");
  }
}

void CControllerLink::RecordDone(const std::string& path) {
  if (!record_asked_ || *record_asked_ != path) return;
  record_asked_.reset();
  RequestNextRecord();
}

void CControllerLink::HandleReleaseTask(const std::string& task) {
  const auto [key, option] = SplitTask(task);
  if (option == "SyncRecord" || option == "PdfClearingAvailable") {
    if (!RequestRecord(key)) events_.log(TrFormat("The record %s could not be asked for", {key}) + "\n");
    return;
  }
  WriteRecordTask(task, Database());
}

void CControllerLink::WriteRecordTask(const std::string& task, const kelo::sqlite::Database* database) {
  const auto [key, option] = SplitTask(task);
  if (option == "ReleaseTriggered" || option == "ClearingRequest")
    return StartRelease(key, option == "ClearingRequest", database);
  const bool content = option.empty() || option == "PdfClearingAvailable";
  if (!content && option != "RecordStart") return;
  const CKeloData data = content ? TakeStoredList(key, kRecordKind) : GetStoredRecord(key);
  if (database == nullptr) {
    events_.database_failed(kStatementFailed);
    events_.log(Tr("Database error. Syncing records stopped.") + "\n");
  } else {
    RecordWrite write;
    write.kind = content ? RecordWriteKind::kContent : RecordWriteKind::kStarted;
    write.remote_release = RemoteReleaseOn();
    write.now = LocalTimestamp();
    const RecordWriteResult result = WriteRecord(*database, data, write);
    if (result.failure) {
      if (!result.bad_input) events_.database_failed(kStatementFailed);
      events_.log(TrFormat("The record %s was not written: %s", {key, *result.failure}) + "\n");
    }
  }
  if (content) RecordDone(key);
}

void CControllerLink::WriteUserContent(const std::string& key, const kelo::sqlite::Database* database) {
  const CKeloData content = TakeStoredList(key, static_cast<std::int32_t>(link::PramixRequestKind::kUser));
  ++users_synced_;
  if (database != nullptr && content.Count() > 0) stage_users_.push_back(UserFromContent(content));
  if (users_synced_ < users_total_) return;
  if (database != nullptr) {
    if (std::optional<std::string> failure = WriteUsers(*database, stage_users_, LocalTimestamp())) {
      events_.database_failed(kStatementFailed);
      events_.log(TrFormat("The users could not be written: %s", {*failure}));
    }
  }
  stage_users_.clear();
  users_synced_ = 0;
  ++user_stages_ended_;
  if (stage_ == Stage::kUsers) EnterStage(Stage::kDevices);
  if (!RequestDeviceList()) FinishSync(Tr("The device list could not be asked for"));
}

// Types are compared exactly; the others ("RecordStateChanged", ...) do
// nothing here.
void CControllerLink::OnHostNotification(const std::string& name) {
  const CKeloData data = GetStoredRecord(name);
  const std::string type = data.GetValue("Type");
  const std::string record = data.GetValue("ProcDatafile");
  const bool remote_release = RemoteReleaseOn();
  if (type == "RecordStart" && remote_release) {
    events_.queue_request(kLinkRecordContent, data.At(0)->name + "$RecordStart");
  } else if (type == "RecordEnd" && remote_release) {
    events_.queue_release_task(record + "$ReleaseTriggered");
  } else if (type == "PdfClearingAvailable" && !remote_release) {
    RemoveStoredList(record);
    events_.queue_release_task(record + "$PdfClearingAvailable");
  } else if (type == "ClearingRequest" && remote_release) {
    events_.queue_release_task(record + "$ClearingRequest");
  }
}

bool CControllerLink::RemoteReleaseOn() const { return ReadRemoteRelease(); }

// A release without its notification has nothing to release: it is
// logged, and no dialog is started.
void CControllerLink::StartRelease(const std::string& key, bool from_tables, const kelo::sqlite::Database* database) {
  std::optional<ReleaseValues> values;
  if (from_tables) {
    values = database ? ReleaseFromTables(*database, key) : ReleaseValues{-1, RecordPath(key)};
    if (!values) {
      events_.database_failed(kStatementFailed);
      events_.log(TrFormat("The release of %s could not be read: %s", {key, DatabaseFailure(*database)}) + "\n");
      values = ReleaseValues{-1, RecordPath(key)};
    }
  } else {
    const CKeloData data = GetStoredRecord(key);
    if (data.GetValue("Type") != "RecordEnd") {
      events_.log(TrFormat("The end of the record %s is not known; it is not released here", {key}) + "\n");
      return;
    }
    const std::optional<std::int64_t> process = database ? WriteEndedRecord(data, *database) : std::nullopt;
    values = ReleaseFromNotification(data, process.value_or(-1));
    RemoveStoredList(data.At(0)->name);
  }
  const std::string item = ReleaseItem(values->path);
  events_.publish_release_job(item, ReleaseJobDocument(*values));
  StartReleaseDialog(item);
}

// The record's process row after the write, or none when the write
// failed. A record whose start was missed gets its row only here, so its
// id is read back: the release job must name the row the release updates.
std::optional<std::int64_t> CControllerLink::WriteEndedRecord(const CKeloData& data,
                                                              const kelo::sqlite::Database& database) {
  RecordWrite write;
  write.kind = RecordWriteKind::kEnded;
  write.remote_release = true;
  write.now = LocalTimestamp();
  const RecordWriteResult result = WriteRecord(database, data, write);
  if (result.failure) {
    if (!result.bad_input) events_.database_failed(kStatementFailed);
    events_.log(TrFormat("The ended record %s was not written: %s", {data.At(0)->name, *result.failure}) + "\n");
    return std::nullopt;
  }
  if (result.process_id >= 0) return result.process_id;
  const std::optional<ReleaseValues> written = ReleaseFromTables(database, data.At(0)->name);
  if (!written || written->process_id < 0) {
    events_.database_failed(kStatementFailed);
    const std::string failure = written ? std::string("no process row") : DatabaseFailure(database);
    events_.log(TrFormat("The process of the ended record %s could not be read: %s", {data.At(0)->name, failure}) +
                "\n");
    return std::nullopt;
  }
  return written->process_id;
}

void CControllerLink::StartReleaseDialog(const std::string& item) {
  const std::vector<std::string> arguments = ReleaseDialogArguments(item, language_code_);
  ++release_starts_;
  if (!kelo::app::CurrentProgramLauncher().StartCompanion(release_program_.string(), arguments))
    events_.log(TrFormat("The release dialog %s could not be started for the record %s",
                         {release_program_.string(), item}) +
                "\n");
}

}  // namespace kelo::controller
