// The link's side in the controller's loop: it starts the link thread,
// connects once the thread runs, sends the requests while connected, follows
// the link's state with a watchdog, writes the link's logs and hands every
// reply and notification to the readers of CPramixReplies.
//
// The controller's loop thread only; the link thread reaches it through
// pending events.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/companion/link/pramix_log.h"
#include "kits/companion/link/pramix_replies.h"
#include "kits/companion/link/pramix_thread.h"
#include "platform/base/mutex.h"

namespace kelo::controller::link {

enum class PramixLinkState : std::int32_t {
  kStopped = 0,
  kThreadStarting = 1,
  kThreadStarted = 2,
  kConnecting = 3,
  kConnected = 4,
  kDisconnected = 5,
  kActive = 6,
  kThreadStartTimedOut = 7,
  kConnectTimedOut = 8,
  kConnectFailed = 9,
};

struct PramixLinkOptions {
  std::string socket_path = XmlHostSocketPath();
  std::chrono::milliseconds watchdog{5000};
  std::chrono::milliseconds idle_check = CPramixThread::kIdleCheck;
  std::chrono::milliseconds call_bound = CPramixServer::kCallBound;
};

class CPramixDComHandler : public wxEvtHandler, public CPramixReplies {
 public:
  // A subclass's timers on this handler take other ids.
  static constexpr int kWatchdogTimerId = 6100;

  // `id_number` names this link inside request ids and log names: any
  // number that stays the same while the link lives.
  CPramixDComHandler(std::uint32_t id_number, PramixLinkOptions options);
  ~CPramixDComHandler() override;

  // Starts the link thread once; the connect follows its start.
  void StartThread();
  void LogInit(int level, const std::string& folder, const std::string& prefix);

  // Sent only while connected; false when dropped.
  bool SendRequestLogged(const CPramixRequest& request);
  bool SendRequestUnlogged(const CPramixRequest& request);
  bool RequestDeviceList();
  bool RequestUserList();
  bool RequestRecordList();
  bool RequestRecord(const std::string& record_name);
  bool CloseRecordWindow(const std::string& record_name);

  // A client's password check: the answer goes to MatchPendingReply with
  // the request's id, which TakeVerification turns back into the client.
  bool VerifyClientUser(const std::string& user, const std::string& password, std::uint64_t client);
  // The client that asked for the check of that id, once.
  std::optional<std::uint64_t> TakeVerification(const std::string& request_id);
  // The client is gone: an answer for it finds no entry.
  void DropVerifications(std::uint64_t client);
  std::size_t VerificationCount() const;

  PramixLinkState state() const { return state_; }
  std::int32_t failed_requests() const { return failed_requests_; }
  std::int32_t empty_events() const { return empty_events_; }
  // Host events that carried no text, as the link thread counted them.
  std::uint32_t ignored_host_events() const;

 protected:
  virtual void OnConnected() {}
  virtual void OnDisconnected() {}
  virtual void OnThreadEnded() {}
  void SendRequest(const CPramixRequest& request) override { SendRequestLogged(request); }
  void WriteLog(std::string_view id, std::string_view text, std::string_view label, std::string_view tag) override;

 private:
  void OnJobDone(wxThreadEvent& event);
  void OnWatchdog(wxTimerEvent& event);
  void RequestConnect();
  void RequestDisconnect();
  void ReleaseThread();
  void LogState();
  // One line in the link's log each time the count of ignored host events grew.
  void LogIgnoredEvents();
  bool CanSend() const { return state_ == PramixLinkState::kConnected || state_ == PramixLinkState::kActive; }
  bool Post(const CPramixRequest& request);

  const PramixLinkOptions options_;
  PramixLinkState state_ = PramixLinkState::kStopped;
  std::int32_t failed_requests_ = 0;
  std::int32_t empty_events_ = 0;
  std::uint32_t logged_ignored_events_ = 0;
  CPramixLog log_;
  // The thread posts its results here rather than to the handler itself,
  // whose type changes as a derived handler is destroyed; declared before
  // the thread so that it outlives it.
  wxEvtHandler results_;
  wxTimer watchdog_;
  kelo::corelib::CManagedObjectPtr<CPramixThread> thread_;
  struct Verification {
    std::uint64_t client;
    std::string request_id;
  };
  // The client connections' threads drop theirs when they end.
  mutable kelo::Mutex verifications_lock_;
  std::vector<Verification> verifications_ KELO_GUARDED_BY(verifications_lock_);
};

}  // namespace kelo::controller::link
