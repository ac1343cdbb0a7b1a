/*
 * Passes the user checks of clients to the main program and the answers back, and runs the
 * periodic synchronisation of users. A check stays in checks_ under its connection until
 * SendAnswer or ForgetClient removes it; MatchPendingReply answers it at once or, after repeated
 * failures, leaves it to OnDelayTimer. A synchronisation starts in InitSync, learns the number of
 * users in OnDataChanged, gathers their contents in WriteUserContent and then asks for the device
 * list. OnConnected sets the first period; RunDueTimers has to be called regularly for the later
 * ones and for checks without a reply.
 */
#include "controller/core/controller_link.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "controller/core/request_codes.h"
#include "controller/core/status_word.h"
#include "controller/core/text_catalog.h"
#include "platform/registry/registry.h"
#include "platform/sys/clock.h"

namespace kelo::controller {
namespace {

constexpr char kLoggingKey[] = "Software\\Quorvane\\Orlan\\DcomLogging";
constexpr char kLoggingValue[] = "LoggingEnabled";
constexpr char kMainProgramLinkKey[] = "Software\\Quorvane\\Kelo\\PramixLnk";
constexpr char kRemoteReleaseValue[] = "RemoteRelease";
constexpr int kDelayCheckMs = 100;

// Monotonic, so that setting the wall clock neither shortens nor prolongs a wait.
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
  // Opens the key or creates a missing one; the write access is for storing the default below.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kLoggingKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                      &disposition) != ERROR_SUCCESS)
    return 0;
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  // A value of another type counts as missing and is replaced by a DWORD of 0.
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
  // The value is read as signed: 1 turns the release on, while 0 and 0xFFFFFFFF (-1) leave it off.
  return read && static_cast<std::int32_t>(value) > 0;
}

// The base takes only options.link out of the options, so failure_delay can still be read after
// the move.
CControllerLink::CControllerLink(ControllerLinkOptions options, LinkEvents events)
    : CPramixDComHandler(static_cast<std::uint32_t>(::getpid()), std::move(options.link)),
      failure_delay_(options.failure_delay),
      events_(std::move(events)) {
  Bind(wxEVT_TIMER, &CControllerLink::OnDelayTimer, this, kDelayTimerId);
}

// Stopped and unbound first, so that no tick reaches a half destroyed object.
CControllerLink::~CControllerLink() {
  delay_timer_.Stop();
  Unbind(wxEVT_TIMER, &CControllerLink::OnDelayTimer, this, kDelayTimerId);
}

// The password goes to the host's request only; no log here holds it.
void CControllerLink::VerifyClientUser(std::uint64_t connection, const std::string& user,
                                       const std::string& password, IUserVerifier::Answer answer) {
  // One check per connection: the first one keeps its place, and the answer of the second is never
  // called.
  if (checks_.contains(connection)) {
    events_.log(TrFormat("A second user check of one client is dropped (user %s)", {user}));
    return;
  }
  // Entered before the request goes out, because a reply is matched against checks_ and SendAnswer
  // needs the entry if sending fails. A check that could not be sent does not count as a failure
  // of the user.
  checks_.emplace(connection, Check{user, std::move(answer), std::nullopt, 0, NowMs()});
  if (CPramixDComHandler::VerifyClientUser(user, password, connection)) return;
  events_.log(TrFormat("The user check of %s could not be sent to the main program", {user}));
  SendAnswer(connection, kCheckNotSent);
}

// The answer is discarded without being called. The failure count stays, since it belongs to the
// user and not to the connection; connecting anew does not reset it.
void CControllerLink::ForgetClient(std::uint64_t connection) {
  DropVerifications(connection);
  checks_.erase(connection);
}

// Grows by one step for each failure beyond those answered at once, up to the bound. With
// answered_at_once 3, a step of 2 s and a bound of 10 s, the third failure (2 counted before)
// waits 0 s, the fourth 2 s, and the ninth 10 s instead of 12 s.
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
  // The client may have been forgotten while the reply was on its way.
  if (found == checks_.end()) return;
  Check& check = found->second;
  if (result == 0) {
    // A success clears the count, so the next failure is the first again. This comes before
    // SendAnswer, which erases the entry that check refers to.
    failures_.erase(check.user);
    SendAnswer(*connection, result);
    return;
  }
  // Taken before the count goes up, because FailureWait itself adds the failure at hand; the other
  // order would count it twice.
  const std::chrono::milliseconds wait = FailureWait(check.user);
  ++failures_[check.user];
  if (wait.count() == 0) {
    SendAnswer(*connection, result);
    return;
  }
  // Setting due_ms marks the check as replied to: OnDelayTimer now looks after it and ExpireChecks
  // leaves it alone.
  check.result = result;
  check.due_ms = NowMs() + static_cast<std::uint64_t>(wait.count());
  if (!delay_timer_.IsRunning()) delay_timer_.Start(kDelayCheckMs);
}

void CControllerLink::SendAnswer(std::uint64_t connection, long result) {
  const auto found = checks_.find(connection);
  if (found == checks_.end()) return;
  // The answer is moved out and the entry erased before the call, so that the callback finds the
  // connection free and can start a new check for it.
  IUserVerifier::Answer answer = std::move(found->second.answer);
  checks_.erase(found);
  answer(result);
}

void CControllerLink::OnDelayTimer(wxTimerEvent&) {
  const std::uint64_t now = NowMs();
  // Collected first, because SendAnswer erases from checks_ and would disturb the loop over it.
  // With a tick every 100 ms, an answer goes out at the first tick at or after its due time.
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
  // Set after a failed connect too, so that the periodic ticks begin either way.
  next_sync_ms_ = NowMs() + kSyncPeriodMs;
}

// kStopped belongs to the set as well: a tick in that state asks for the user list instead of
// reporting a lost connection.
bool CControllerLink::Synchronisable() const {
  const link::PramixLinkState now = state();
  return now == link::PramixLinkState::kStopped || now == link::PramixLinkState::kConnected ||
         now == link::PramixLinkState::kActive;
}

// A failed connect is audited; the repeated reports of the ticks go to the log only, which keeps
// them from filling the audit. Status bit and notice are the same for both.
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
  // Only checks still without a reply expire; one with due_ms has its result and merely waits out
  // the delay.
  for (const auto& [connection, check] : checks_)
    if (!check.due_ms && now - check.asked_ms >= timeout) expired.push_back(connection);
  for (const std::uint64_t connection : expired) {
    // Logged before ForgetClient, which erases the entry holding the user name.
    events_.log(TrFormat("The main program did not answer the user check of %s", {checks_.at(connection).user}));
    ForgetClient(connection);
  }
}

void CControllerLink::RunDueTimers() {
  // Runs on each call, even when no synchronisation is due or none has been scheduled yet.
  ExpireChecks();
  if (!next_sync_ms_ || NowMs() < *next_sync_ms_) return;
  // A clock that leapt over several periods gives one tick, not a burst.
  next_sync_ms_ = NowMs() + kSyncPeriodMs;
  // The link thread makes the connection anew by itself; the tick only tells.
  if (Synchronisable()) InitSync();
  else TellNoConnection(false);
}

void CControllerLink::InitSync() {
  ++sync_starts_;
  if (!RequestUserList()) events_.log(Tr("The user list could not be asked for"));
}

void CControllerLink::OnDataChanged(std::int32_t kind, const std::string& name) {
  if (kind == static_cast<std::int32_t>(link::PramixRequestKind::kUserList)) {
    ++user_lists_;
    const CKeloData list = StoredList(name, kind);
    // One entry of the list is not counted as a user: 6 entries give 5 users. An empty list gives
    // 0 and must not go below it.
    users_total_ = list.Count() > 0 ? list.Count() - 1 : 0;
    events_.log(Tr("KeloDesk user detected: ") + std::to_string(users_total_) + "\n");
  } else if (kind == static_cast<std::int32_t>(link::PramixRequestKind::kUser)) {
    events_.queue_request(kLinkUserContent, name);
  }
}

// Counts each content that arrives, also an empty one or one without a database; otherwise
// users_synced_ would never reach users_total_ and the stage would not end. With 3 users, the
// first two calls only stage their user and the third writes all that were staged.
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
  // Reset after a failed write too, so that the next synchronisation starts from nothing and the
  // device list is still asked for.
  stage_users_.clear();
  users_synced_ = 0;
  ++user_stages_ended_;
  if (!RequestDeviceList()) events_.log(Tr("The device list could not be asked for"));
}

// Types are compared exactly; the others ("RecordStateChanged", ...) do
// nothing here.
void CControllerLink::OnHostNotification(const std::string& name) {
  const CKeloData data = GetStoredRecord(name);
  const std::string type = data.GetValue("Type");
  const std::string record = data.GetValue("ProcDatafile");
  // Read from the registry for each notification, so a changed switch applies from the next one
  // without a restart.
  const bool remote_release = RemoteReleaseOn();
  if (type == "RecordStart" && remote_release) {
    events_.queue_request(kLinkRecordContent, data.At(0)->name + "$RecordStart");
  } else if (type == "RecordEnd" && remote_release) {
    events_.queue_release_task(record + "$ReleaseTriggered");
  } else if (type == "PdfClearingAvailable" && !remote_release) {
    // With the release off, the stored list is removed before the task is queued. A record "A7"
    // gives the task "A7$PdfClearingAvailable".
    RemoveStoredList(record);
    events_.queue_release_task(record + "$PdfClearingAvailable");
  } else if (type == "ClearingRequest" && remote_release) {
    events_.queue_release_task(record + "$ClearingRequest");
  }
}

bool CControllerLink::RemoteReleaseOn() const { return ReadRemoteRelease(); }

}  // namespace kelo::controller
