// The controller's side of its link to the main program's XML host: the
// link handler on the controller's loop, through which the clients' user
// checks (request 208) reach the main program.
//
// A check is answered once per connection; a client gone before the answer
// leaves nothing behind. After repeated failed checks of one user, each
// further answer for that user waits longer, so that guessing passwords
// over the client port is slow; a success ends the wait.
//
// The controller's loop thread only.
#pragma once

#include <wx/timer.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "programs/kelocontroller/core/controller.h"
#include "programs/kelocontroller/core/device_sync.h"
#include "programs/kelocontroller/core/user_sync.h"
#include "kits/companion/link/pramix_handler.h"

namespace kelo::controller {

// The main program's logging switch of the link (0 no files, 1 the short
// log, 2 both), created as 0 when missing.
int ReadLinkLogLevel();
// The main program's remote release of loads ("RemoteRelease" of its
// "PramixLnk" section); off unless it is above 0.
bool ReadRemoteRelease();

// The synchronisation period once the link has connected.
inline constexpr std::uint64_t kSyncPeriodMs = 1800000;

// What the link tells the controller.
struct LinkEvents {
  // A line with time stamp into the controller's log.
  std::function<void(const std::string&)> log;
  // Logged with time stamp and audited as the controller's own event.
  std::function<void(int level, const std::string&)> audit;
  std::function<void(std::uint32_t bits, bool set)> status;
  // The tray's notice of a failure.
  std::function<void(const std::string&)> notice;
  // The database's failure bits.
  std::function<void(std::uint32_t bits)> database_failed;
  // A request of the controller's own, and a task for the release queue.
  std::function<void(int code, const std::string& text)> queue_request;
  std::function<void(const std::string& task)> queue_release_task;
  // The open set's connection, or none.
  std::function<const kelo::sqlite::Database*()> database;
  // A release job for the release dialog, under its item.
  std::function<void(const std::string& item, const std::string& document)> publish_release_job;
  // Every record of the main program's list is in the process table: the
  // ERP's synchronisation follows.
  std::function<void()> records_synchronised;
};

// The result a check gets when the link cannot send it.
inline constexpr long kCheckNotSent = static_cast<long>(link::kNoConnection);

class CControllerLink : public link::CPramixDComHandler, public IUserVerifier {
 public:
  // The link names itself by the controller's process id in request ids
  // and log names.
  CControllerLink(ControllerLinkOptions options, std::string language_code, LinkEvents events);
  ~CControllerLink() override;

  void VerifyClientUser(std::uint64_t connection, const std::string& user, const std::string& password,
                        Answer answer) override;
  void ForgetClient(std::uint64_t connection) override;

  // The checks sent or waiting for their delayed answer.
  std::size_t PendingChecks() const { return checks_.size(); }
  // The wait the next failed answer for the user gets.
  std::chrono::milliseconds FailureWait(const std::string& user) const;

  // The synchronisation every 30 minutes from the connect, and the end of
  // checks the host left unanswered for the reply time-out, on the
  // process's clock (platform/sys/clock.h); the controller's timer calls it.
  void RunDueTimers();
  // Starts the synchronisation with the user stage.
  void InitSync();
  int sync_starts() const { return sync_starts_; }
  int user_lists() const { return user_lists_; }
  // One user's content, which the request of its key brought into the
  // store: written with the others once the stage has them all, after
  // which the device list is asked for. Without a set nothing is written.
  void WriteUserContent(const std::string& key, const kelo::sqlite::Database* database);
  int user_stages_ended() const { return user_stages_ended_; }
  // One device's content, likewise; the stage's end asks for the record
  // list the first time and ends the synchronisation after that.
  void WriteDeviceContent(const std::string& key, const kelo::sqlite::Database* database);
  // A record task (key "$" option): the record's content, which its
  // request brought into the store, or its start from the notification.
  void WriteRecordTask(const std::string& task, const kelo::sqlite::Database* database);
  // A task of the release queue: a record's content asked for anew, or a
  // record task.
  void HandleReleaseTask(const std::string& task);

  // From InitSync until the last stage ends or a stage times out.
  bool sync_running() const { return stage_ != Stage::kIdle; }
  int syncs_finished() const { return syncs_finished_; }
  int sync_timeouts() const { return sync_timeouts_; }
  // Release dialogs started, and the arguments of the last.
  int release_starts() const { return release_starts_; }
  // Record contents asked for in the current record stage.
  std::size_t record_requests() const { return record_requests_; }

 protected:
  void OnConnected() override;
  void OnDataChanged(std::int32_t kind, const std::string& name) override;
  void OnHostNotification(const std::string& name) override;
  void MatchPendingReply(std::int32_t result, const std::string& tag, const std::string& request_id) override;
  bool RemoteReleaseOn() const override;

 private:
  enum class Stage { kIdle, kUsers, kDevices, kRecords };
  struct Check {
    std::string user;
    IUserVerifier::Answer answer;
    // Set once the host answered and the answer waits.
    std::optional<std::uint64_t> due_ms;
    long result = 0;
    std::uint64_t asked_ms = 0;
  };
  void SendAnswer(std::uint64_t connection, long result);
  void OnDelayTimer(wxTimerEvent& event);
  bool Synchronisable() const;
  void ExpireChecks();
  void TellNoConnection(bool audited);
  void EnterStage(Stage stage);
  void CheckStage();
  void FinishSync(const std::string& text);
  // The record stage's end with every record in the process table.
  void FinishRecords();
  void EndDeviceStage();
  void OnRecordList(const std::string& name);
  void OnRecordContent(const std::string& name);
  void RetryEmptyContent();
  void RequestNextRecord();
  void RecordDone(const std::string& path);
  // The record's release job from its end notification (or, with
  // `from_tables`, from its process row), and the dialog started for it.
  void StartRelease(const std::string& key, bool from_tables, const kelo::sqlite::Database* database);
  std::optional<std::int64_t> WriteEndedRecord(const CKeloData& data, const kelo::sqlite::Database& database);
  void StartReleaseDialog(const std::string& item);
  const kelo::sqlite::Database* Database() const { return events_.database ? events_.database() : nullptr; }

  const FailureDelay failure_delay_;
  const SyncTimings sync_timings_;
  const std::filesystem::path release_program_;
  const std::string language_code_;
  int release_starts_ = 0;
  LinkEvents events_;
  std::optional<std::uint64_t> next_sync_ms_;
  int sync_starts_ = 0;
  int user_lists_ = 0;
  std::size_t users_total_ = 0;
  std::size_t users_synced_ = 0;
  std::vector<LinkUser> stage_users_;
  int user_stages_ended_ = 0;
  Stage stage_ = Stage::kIdle;
  std::uint64_t stage_deadline_ms_ = 0;
  int syncs_finished_ = 0;
  int sync_timeouts_ = 0;
  std::size_t devices_total_ = 0;
  std::size_t devices_synced_ = 0;
  std::vector<LinkDevice> stage_devices_;
  // The first device stage asks for the record list; later ones end there.
  bool record_list_requested_ = false;
  // The records still to ask for, one at a time, and the one asked for.
  std::deque<std::string> records_to_request_;
  std::optional<std::string> record_asked_;
  std::uint64_t record_asked_ms_ = 0;
  std::uint64_t next_record_ms_ = 0;
  std::size_t record_requests_ = 0;
  // Empty contents in a row, by record path.
  std::map<std::string, int> empty_contents_;
  // By connection: one check per connection.
  std::map<std::uint64_t, Check> checks_;
  std::map<std::string, int> failures_;
  wxTimer delay_timer_{this, kDelayTimerId};
  static constexpr int kDelayTimerId = kWatchdogTimerId + 1;
};

}  // namespace kelo::controller
