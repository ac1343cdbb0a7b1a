#include "kits/companion/link/pramix_handler.h"

#include <wx/log.h>

#include <cstdio>
#include <string>
#include <utility>

namespace kelo::controller::link {

using kelo::corelib::MakeManaged;

namespace {

std::string IdText(std::uint32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", number);
  return text;
}

}  // namespace

CPramixDComHandler::CPramixDComHandler(std::uint32_t id_number, PramixLinkOptions options)
    : CPramixReplies(IdText(id_number)), options_(std::move(options)), log_(id_text()), watchdog_(this, kWatchdogTimerId) {
  results_.Bind(EVT_PRAMIX_JOB, &CPramixDComHandler::OnJobDone, this);
  Bind(wxEVT_TIMER, &CPramixDComHandler::OnWatchdog, this, kWatchdogTimerId);
}

CPramixDComHandler::~CPramixDComHandler() {
  watchdog_.Stop();
  if (state_ != PramixLinkState::kDisconnected) RequestDisconnect();
  // The stop overtakes the disconnect; the connection goes as the thread ends.
  ReleaseThread();
  LogInit(0, {}, {});
  // Results the thread posted before it ended are not handled any more.
  results_.Unbind(EVT_PRAMIX_JOB, &CPramixDComHandler::OnJobDone, this);
  results_.DeletePendingEvents();
}

void CPramixDComHandler::StartThread() {
  if (thread_) return;
  thread_ = MakeManaged<CPramixThread>(options_.socket_path, options_.idle_check, options_.call_bound);
  if (!thread_->Start(MakeManaged<CPramixQueue>(&results_))) return;
  watchdog_.StartOnce(static_cast<int>(options_.watchdog.count()));
  state_ = PramixLinkState::kThreadStarting;
}

void CPramixDComHandler::LogInit(int level, const std::string& folder, const std::string& prefix) {
  log_.LogInit(level, folder.empty() ? folder : LinkLogFolder(folder), prefix);
}

void CPramixDComHandler::WriteLog(std::string_view id, std::string_view text, std::string_view label,
                                  std::string_view tag) {
  // A log that cannot be written leaves the link working without it.
  (void)log_.WriteLog(id, text, label, tag);
}

bool CPramixDComHandler::Post(const CPramixRequest& request) {
  return thread_ && thread_->AddJob(MakeManaged<CPramixJob>(PramixJobCode::kRequest, kJobValueBlank, request.text()),
                                    true);
}

bool CPramixDComHandler::SendRequestLogged(const CPramixRequest& request) {
  if (!CanSend()) return false;
  WriteLog(request.id(), request.text(), "Request ", {});
  if (!AddPending(request.id())) return false;
  return Post(request);
}

bool CPramixDComHandler::SendRequestUnlogged(const CPramixRequest& request) { return CanSend() && Post(request); }

bool CPramixDComHandler::RequestDeviceList() {
  return SendRequestLogged(CPramixRequest(id_text(), request_counter(), 2001));
}
bool CPramixDComHandler::RequestUserList() {
  return SendRequestLogged(CPramixRequest(id_text(), request_counter(), 2002));
}
bool CPramixDComHandler::RequestRecordList() {
  return SendRequestLogged(CPramixRequest(id_text(), request_counter(), 2004));
}

bool CPramixDComHandler::RequestRecord(const std::string& record_name) {
  CPramixRequest request(id_text(), request_counter(), 3004);
  request.Build(record_name);
  return SendRequestLogged(request);
}

bool CPramixDComHandler::CloseRecordWindow(const std::string& record_name) {
  CPramixRequest request(id_text(), request_counter(), 3079);
  request.Build(record_name);
  request.ReplacePlaceholder("#COMMAND#", "Gui");
  request.ReplacePlaceholder("#ACTION#", "Close");
  return SendRequestUnlogged(request);
}

bool CPramixDComHandler::VerifyClientUser(const std::string& user, const std::string& password,
                                          std::uint64_t client) {
  CPramixRequest request(id_text(), request_counter(), 3065);
  request.Build(user);
  request.SetCredentials(user, password);
  {
    kelo::MutexLock hold(verifications_lock_);
    verifications_.push_back({client, request.id()});
  }
  if (SendRequestLogged(request)) return true;
  // Not sent: nobody will answer it.
  (void)TakeVerification(request.id());
  return false;
}

std::optional<std::uint64_t> CPramixDComHandler::TakeVerification(const std::string& request_id) {
  kelo::MutexLock hold(verifications_lock_);
  for (auto it = verifications_.begin(); it != verifications_.end(); ++it) {
    if (it->request_id != request_id) continue;
    const std::uint64_t client = it->client;
    verifications_.erase(it);
    return client;
  }
  return std::nullopt;
}

void CPramixDComHandler::DropVerifications(std::uint64_t client) {
  kelo::MutexLock hold(verifications_lock_);
  std::erase_if(verifications_, [client](const Verification& entry) { return entry.client == client; });
}

std::size_t CPramixDComHandler::VerificationCount() const {
  kelo::MutexLock hold(verifications_lock_);
  return verifications_.size();
}

std::uint32_t CPramixDComHandler::ignored_host_events() const { return thread_ ? thread_->IgnoredEvents() : 0; }

void CPramixDComHandler::LogIgnoredEvents() {
  const std::uint32_t ignored = ignored_host_events();
  if (ignored <= logged_ignored_events_) return;
  logged_ignored_events_ = ignored;
  WriteLog({}, {}, "Ignored ", std::to_string(ignored) + " host events without text");
}

void CPramixDComHandler::RequestConnect() {
  if (!thread_) return;
  thread_->AddJob(MakeManaged<CPramixJob>(PramixJobCode::kConnect, kJobValueBlank), true);
  watchdog_.StartOnce(static_cast<int>(options_.watchdog.count()));
  state_ = PramixLinkState::kConnecting;
}

void CPramixDComHandler::RequestDisconnect() {
  if (state_ == PramixLinkState::kDisconnected || !thread_) return;
  thread_->AddJob(MakeManaged<CPramixJob>(PramixJobCode::kDisconnect, kJobValueBlank), true);
}

void CPramixDComHandler::ReleaseThread() {
  if (thread_ && thread_->StopLink()) thread_ = nullptr;
}

void CPramixDComHandler::OnJobDone(wxThreadEvent& event) {
  LogIgnoredEvents();
  const PramixJobPtr job = event.GetPayload<PramixJobPtr>();
  if (!job) {
    ++empty_events_;
    return;
  }
  switch (job->GetCode()) {
    case PramixJobCode::kThreadStarted:
      state_ = PramixLinkState::kThreadStarted;
      watchdog_.Stop();
      RequestConnect();
      break;
    case PramixJobCode::kThreadEnded:
      state_ = PramixLinkState::kStopped;
      OnThreadEnded();
      break;
    case PramixJobCode::kConnect:
      state_ = job->Succeeded() ? PramixLinkState::kConnected : PramixLinkState::kConnectFailed;
      watchdog_.Stop();
      OnConnected();
      break;
    case PramixJobCode::kDisconnect:
      state_ = PramixLinkState::kDisconnected;
      OnDisconnected();
      break;
    case PramixJobCode::kRequest:
      if (!job->Succeeded()) ++failed_requests_;
      break;
    case PramixJobCode::kResponse:
      state_ = PramixLinkState::kActive;
      OnResponse(job->GetText());
      break;
    default: break;
  }
}

void CPramixDComHandler::OnWatchdog(wxTimerEvent&) {
  LogIgnoredEvents();
  if (state_ == PramixLinkState::kThreadStarting) state_ = PramixLinkState::kThreadStartTimedOut;
  else if (state_ == PramixLinkState::kConnecting) state_ = PramixLinkState::kConnectTimedOut;
  else return;
  LogState();
}

void CPramixDComHandler::LogState() {
  wxLogError("dcom error: state %d, request count %d, errors %d", static_cast<int>(state_), request_counter(),
             failed_requests_);
}

}  // namespace kelo::controller::link
