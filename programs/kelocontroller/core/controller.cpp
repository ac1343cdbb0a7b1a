/*
 * Joins the controller's parts on the event loop's thread: it starts the servers, the database,
 * the link and the workers, and hands each request to the handler registered for its code.
 * Requests from connections and from the controller itself enter one queue, which DispatchQueued
 * empties; answers leave through SendReply or StartTransfer. What the workers and send threads
 * report comes back as calls posted to events_, so the controller's state needs no lock against
 * them. Start follows construction, and BeginShutdown turns new work away before the parts are
 * taken down.
 */
#include "programs/kelocontroller/core/controller.h"

#include <wx/event.h>
#include <wx/timer.h>

#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "programs/kelocontroller/core/controller_link.h"
#include "programs/kelocontroller/core/controller_server.h"
#include "programs/kelocontroller/core/erp_handlers.h"
#include "programs/kelocontroller/core/read_handlers.h"
#include "kits/companion/wire/request_codes.h"
#include "programs/kelocontroller/core/send_thread.h"
#include "programs/kelocontroller/core/server_log.h"
#include "kits/companion/service/status_word.h"
#include "kits/companion/service/text_catalog.h"
#include "programs/kelocontroller/core/write_handlers.h"
#include "kits/companion/jobs/label_job.h"
#include "kits/companion/jobs/job_socket.h"
#include "platform/sys/clock.h"
#include "platform/sys/threads.h"
#include "platform/sys/time_zone.h"
#include "platform/text/code_page.h"

namespace kelo::controller {

using kelo::corelib::MakeManaged;

namespace {

constexpr int kDeadlineCheckMs = 250;
constexpr int kDueCheckMs = 1000;
// The notice code of a manual synchronisation asked for while one runs.
constexpr int kSyncRunningNotice = 100;
const std::string kDashes(85, '-');

// A FILETIME counts steps of 100 nanoseconds.
constexpr ULONGLONG kFileTimePerSecond = 10000000;

// Gives an empty string when a conversion fails; TimeStamp takes that as no stamp and tries again
// at the next line.
std::string LocalStampOf(ULONGLONG utc_file_time) {
  const FILETIME utc{static_cast<DWORD>(utc_file_time), static_cast<DWORD>(utc_file_time >> 32)};
  FILETIME local{};
  SYSTEMTIME now{};
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &now)) return std::string();
  char text[64];
  std::snprintf(text, sizeof text, "%02u.%02u.%04u %02u:%02u:%02u", now.wDay, now.wMonth, now.wYear, now.wHour,
                now.wMinute, now.wSecond);
  return text;
}

}  // namespace

// Connects the parts and registers handlers, but opens no port and starts no worker; that is left
// to Start. The callbacks capture this, so they hold only as long as the controller does.
CController::CController(ControllerOptions options, IControllerUi& ui)
    : options_(std::move(options)),
      ui_(ui),
      log_(std::make_unique<CServerLog>(options_.data_path / "svr.log")),
      events_(std::make_unique<wxEvtHandler>()) {
  ServerCallbacks callbacks;
  callbacks.queue_request = [this](ClientRequest request) { QueueClientRequest(std::move(request)); };
  callbacks.log = [this](const std::string& line) { Log(line); };
  callbacks.client_count_changed = [this](int count) { ui_.ShowClientCount(count); };
  callbacks.connection_closed = [this](std::uint64_t connection) {
    // Looked up at each close, because the link that may serve as verifier is made later, in
    // StartLink.
    if (IUserVerifier* verifier = UserVerifier()) verifier->ForgetClient(connection);
  };
  server_ = std::make_unique<CControllerServer>(std::move(callbacks), options_.client_key, options_.peer_log_limits);
  wxEvtHandler* events = events_.get();
  // The worker's function only posts. Both release_handler_ and the controller's other state are
  // touched when the posted call runs on the loop, by which time StartLink may have set the
  // handler.
  release_worker_ = MakeManaged<CPacedWorker<std::string>>(kReleaseTimings, [this, events](std::string task) {
    events->CallAfter([this, task = std::move(task)] {
      if (release_handler_) release_handler_(task);
    });
  });
  SetRequestHandler(kSendVersion, [this](const ClientRequest& request) { SendReply(request.connection, kVersionText); });
  // The settings are read when the request is answered, so a reload shows in the next reply.
  // U+0003 parts the two fields.
  SetRequestHandler(kWebServiceAccount, [this](const ClientRequest& request) {
    SendReply(request.connection, kelo::text::Utf8ToUtf16(settings_.ws_sys_user) + u'\u0003' +
                                      kelo::text::Utf8ToUtf16(settings_.ws_credential));
  });
  AddReadHandlers();
  AddWriteHandlers();
  SetRequestHandler(kVerifyUser, [this](const ClientRequest& request) { VerifyUser(request); });
  // Takes a function, not a pointer: Connection() is null now and changes once OpenDatabase
  // succeeds.
  erp_ = std::make_unique<CErpHandlers>(*this, *events_, [this] { return Connection(); });
}

CController::~CController() {
  BeginShutdown();
  // Before the loop ends: its thread posts to the loop.
  link_.reset();
  job_server_.reset();
  // The due timer sends its events to events_, so it has to stop before that handler is destroyed.
  if (deadline_timer_) deadline_timer_->Stop();
  if (due_timer_) due_timer_->Stop();
  if (release_worker_) release_worker_->Stop();
  if (erp_worker_) erp_worker_->Stop();
  // Their reports post to the loop's handler.
  transfers_.clear();
  erp_.reset();
  // Calls the workers posted go with the handler, before what they use.
  events_.reset();
  server_.reset();
}

std::filesystem::path CController::log_path() const { return log_->path(); }

// Log ends here too, so a line of either kind first brings a waiting status change to the display.
void CController::LogWithoutTime(const std::string& text) {
  RefreshStatus();
  ui_.AppendLog(text + "\n");
  log_->Append(text);
}

// The local time is worked out once a second: a busy controller logs many
// lines within one, and the zone's rules cost more than the line itself.
const std::string& CController::TimeStamp() {
  const ULONGLONG now = kelo::sys::CurrentClock().UtcFileTime();
  const ULONGLONG second = now / kFileTimePerSecond;
  if (stamp_.empty() || second != stamp_second_) {
    // Given the whole second, not the moment itself: lines at 12:00:05.2 and 12:00:05.9 share one
    // stamp.
    stamp_ = LocalStampOf(second * kFileTimePerSecond);
    stamp_second_ = second;
  }
  return stamp_;
}

void CController::Log(const std::string& text) { LogWithoutTime(TimeStamp() + ": " + text); }

void CController::ManualSync() {
  if (!database_ready_) {
    SetStatus(kDatabaseNotReady);
    Log(Tr("Database not ready for synchronisation.") + "\n");
    return;
  }
  // There is no link in web portal mode or without link options; the request then ends silently.
  if (!link_) return;
  if (link_->sync_running()) {
    ui_.ShowNotice(Tr("Syncronization already running."), true, kSyncRunningNotice);
    return;
  }
  link_->InitSync();
}

void CController::ImportExport() {
  if (erp_) erp_->ImportExport();
}

// The flag quiet holds back the log line alone; the entry is still stored. Without an entry or a
// database the call ends after the log line.
void CController::AddAuditTrailEntry(const std::string& text, bool with_time, const std::optional<AuditEntry>& entry,
                                     bool quiet) {
  if (!quiet) {
    if (with_time) {
      Log(text);
    } else {
      LogWithoutTime(text);
    }
  }
  if (!entry || options_.database == nullptr) return;
  if (options_.database->AddAuditEntry(*entry)) return;
  // The data layer has logged the failed step; the user sees that rows wait.
  ui_.ShowNotice(Tr("Audit Trail error!"), true, 0);
}

void CController::Audit(int level, const std::string& text) {
  // The log line keeps the line break at the end of the text, while MakeMessage strips it from the
  // stored copy.
  AddAuditTrailEntry(text, true, MakeMessage(level, text, kControllerSource), false);
}

// Bits gather until they are cleared. The change reaches the display at the next RefreshStatus,
// which any log line brings about.
void CController::SetStatus(std::uint32_t bits) { status_ |= bits; }
void CController::ClearStatus(std::uint32_t bits) { status_ &= ~bits; }

void CController::RefreshStatus() {
  // An empty shown_status_ means that nothing counts as shown, which forces a refresh even for an
  // unchanged status.
  if (shown_status_ && *shown_status_ == status_) return;
  // Counted as shown before the refresh, so that its own failure line does
  // not refresh again.
  shown_status_ = status_;
  // The port the server reports goes before the configured one, which stands in while the server
  // reports 0.
  if (ui_.RefreshStatus(status_, settings_.host, server_->tcp_port() != 0 ? server_->tcp_port() : settings_.tcp_port))
    return;
  SetStatus(kTrayIconFailed);
  // The bit just set makes the status differ from the one noted above; unless it is noted again,
  // the Log below would start another refresh.
  shown_status_ = status_;
  Log(Tr("Error: Can't set systemtray icon"));
}

void CController::ApplyLoad(const LoadOutcome& outcome) {
  // Comes before the error lines, so that the first of them already shows the new status.
  status_ = outcome.status.Apply(status_);
  for (const std::string& error : outcome.errors) Log(error);
}

// The log file comes first because the later steps write to it, and the settings next because they
// give the addresses and switch the backup and the ERP worker. A later step that fails is logged
// and the start goes on, so the controller may run without a database or a port.
void CController::Start() {
  log_->Create();
  LogWithoutTime(Tr("Kelo Controller") + "\n-------------------\n");
  const LoadOutcome loaded = LoadServerSettings(options_.data_path, options_.web_portal_mode, settings_);
  ApplyLoad(loaded);
  if (loaded.result != LoadResult::kRead) {
    // Drops whatever the load left in the settings in favour of the defaults.
    settings_ = ServerSettings();
    const std::vector<std::string> usable = UsableHostAddresses(options_.local_addresses());
    // A single usable address is taken as the host. With two or more the user has to choose: the
    // first is kept for RefreshStatus to show, while host_missing_ makes StartTcp and StartUdp
    // pass an empty host.
    if (usable.size() == 1) {
      settings_.host = usable.front();
    } else {
      host_missing_ = true;
      if (!usable.empty()) settings_.host = usable.front();
    }
  }
  // The notice and the next backup both count from this monotonic reading, so setting the wall
  // clock does not move them.
  const std::uint64_t started_ms = kelo::sys::CurrentClock().MonotonicMilliseconds();
  if (loaded.result == LoadResult::kRead && settings_.backup_active != 0) RunBackup();
  if (settings_.backup_active == 0) {
    SetStatus(kSettingMissing);
    Audit(1, Tr("Backup is disabled! Please check backup settings!") + "\n");
    ui_.ShowNotice(Tr("Backup is disabled!"), true, 91);
  }
  // The notice waits on the loop, not in it: the servers start meanwhile.
  if (host_missing_) {
    SetStatus(kSettingMissing);
    host_notice_ms_ = started_ms + kHostMissingDelayMs;
  }
  next_backup_ms_ = started_ms + kBackupPeriodMs;
  // Without a host found the server listens on every interface.
  if (!StartTcp()) Log(Tr("ERROR: Can't create server socket!"));
  ui_.ShowClientCount(0);
  if (!StartUdp()) Log(Tr("ERROR: Can't open UDP port!"));
  OpenDatabase();
  StartJobServer();
  if (!release_worker_->Start(THREAD_PRIORITY_LOWEST)) {
    SetStatus(kWorkerFailed);
    Log(Tr("FATAL ERROR: Can't create thread for handling releases\n\nPLEASE RESTART THE SERVER!\n"));
  }
  if (settings_.rovu_active != 0) StartErpWorker();
  erp_->Start();
  deadline_timer_ = std::make_unique<wxTimer>();
  deadline_timer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { server_->CheckDeadlines(); });
  deadline_timer_->Start(kDeadlineCheckMs);
  // Reports to events_ under its own identifier, whereas the deadline timer above handles its own
  // event.
  due_timer_ = std::make_unique<wxTimer>(events_.get(), kBackupTimerId);
  events_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RunDueTimers(); }, kBackupTimerId);
  due_timer_->Start(kDueCheckMs);
  // Makes the refresh below happen even if the status was already shown by one of the log lines
  // above.
  shown_status_.reset();
  RefreshStatus();
}

void CController::RunDueTimers() {
  const std::uint64_t now = kelo::sys::CurrentClock().MonotonicMilliseconds();
  if (host_notice_ms_ && now >= *host_notice_ms_) {
    // Cleared before the notice is given, so that it is given once and not at each later check.
    host_notice_ms_.reset();
    // A network signal meanwhile may have set the host.
    if (host_missing_) TellHostMissing();
  }
  if (next_backup_ms_ && now >= *next_backup_ms_) {
    // A clock that leapt over several periods runs one backup, not a burst.
    next_backup_ms_ = now + kBackupPeriodMs;
    if (settings_.backup_active != 0) RunBackup();
  }
  if (link_) link_->RunDueTimers();
}

// The log gets both sentences and the audit trail just the second. The entry is therefore added
// quietly, with an empty text that is not logged.
void CController::TellHostMissing() {
  Log(Tr("Can't set hostaddress.") + " " + Tr("Please select network card!") + "\n");
  AddAuditTrailEntry(std::string(), false, MakeMessage(1, Tr("Please select network card!"), kControllerSource),
                     true);
  ui_.ShowNotice(Tr("Please select network card!"), true, 90);
}

void CController::RunBackup() {
  // A missing backup part counts as a failure, with 1 as its result; 0 is the one result taken as
  // success.
  const int result = options_.backup != nullptr ? options_.backup->RunBackup() : 1;
  if (result == 0) {
    Audit(4, Tr("Backup successfully finished!") + "\n");
    return;
  }
  SetStatus(kSettingMissing);
  const std::string text = Tr("Can't start Backup! Please check backup settings!");
  Audit(1, text + "\n");
  ui_.ShowMessageBox(text, Tr("Backup"));
  ui_.ShowNotice(Tr("Backup is disabled!"), true, 91);
}

// Without a set the controller goes on: its audit entries wait meanwhile.
void CController::OpenDatabase() {
  // Has to be set before StartLink, since the link asks for the database through Connection(),
  // which gives null until this is true.
  database_ready_ = options_.database != nullptr && options_.database->Open();
  if (options_.database != nullptr) SetStatus(options_.database->status());
  if (database_ready_) {
    Audit(4, Tr("Database online") + "\n");
    StartLink();
    return;
  }
  SetStatus(kDatabaseNotReady);
  Audit(1, Tr("Sorry, can not connect to database, giving up ...") + "\n");
}

bool CController::StartTcp() {
  const std::string host = host_missing_ ? std::string() : settings_.host;
  // The configured port is announced until the server listens; then the port it reports takes its
  // place, in case the two differ.
  server_->SetAnnouncedPort(settings_.tcp_port);
  if (!server_->StartTcp(host, settings_.tcp_port)) {
    SetStatus(kSocketFailed);
    Log(Tr("Could not listen at the specified port!"));
    return false;
  }
  ClearStatus(kSocketFailed);
  server_->SetAnnouncedPort(server_->tcp_port());
  Log(Tr("Server listening.") + "\nHostname: " + (host.empty() ? std::string("*") : host) + ", Port: " +
      std::to_string(server_->tcp_port()) + "\n");
  return true;
}

bool CController::StartUdp() {
  const std::string host = host_missing_ ? std::string() : settings_.host;
  if (!server_->StartUdp(host, settings_.udp_port)) {
    SetStatus(kSocketFailed);
    Log(Tr("Could not listen at the specified UDP port!"));
    return false;
  }
  ClearStatus(kSocketFailed);
  Log(Tr("UDP server listening."));
  return true;
}

// The result speaks of the TCP server alone: 0 when it listens, 1 when not. The UDP server is
// restarted only after TCP has succeeded, and logs a failure of its own.
int CController::RestartServers() {
  LogWithoutTime("\n\n" + kDashes);
  Log(Tr("Restarting controller ..."));
  LogWithoutTime(kDashes + "\n");
  // Makes StartTcp use the host from the settings again, and also silences a host notice that is
  // still waiting in RunDueTimers.
  host_missing_ = false;
  if (StartTcp()) {
    StartUdp();
    ui_.ShowNotice(Tr("Controller successfully reset."), false, 0);
    RefreshStatus();
    return 0;
  }
  return 1;
}

// Code 9 reports changed backup settings, 23 changed MyKelo settings and 7 changed network
// settings; other codes are ignored before anything is loaded. Each of the three reloads all
// settings, but only 7 restarts the servers.
void CController::OnSettingsSignal(int code) {
  if (code != 7 && code != 9 && code != 23) return;
  // Copied before the load, which writes into settings_ directly; the way back after a failed
  // restart needs the old address.
  const ServerSettings previous = settings_;
  const LoadOutcome loaded = LoadServerSettings(options_.data_path, options_.web_portal_mode, settings_);
  ApplyLoad(loaded);
  const bool read = loaded.result == LoadResult::kRead;
  if (code == 9) {
    if (!read) {
      SetStatus(kSettingsFileFailed);
      Log(Tr("Error 110: Unable to update backup settings!\nPlease restart the controller manually!"));
      ui_.ShowNotice(Tr("Backup config error."), true, 110);
      return;
    }
    std::error_code error;
    // With the error argument a missing folder gives false and no exception, so the backup counts
    // as active only when it is switched on and its folder exists.
    const bool active = settings_.backup_active != 0 && std::filesystem::is_directory(settings_.backup_dir, error);
    Log(Tr(active ? "Backup settings changed" : "Backup is not activated!"));
    return;
  }
  if (code == 23) {
    if (!read) {
      SetStatus(kSettingsFileFailed);
      Log(Tr("Error 11: Unable to update MyKelo settings!\nPlease restart the controller manually!"));
      ui_.ShowNotice(Tr("Error updating settings."), true, 11);
      return;
    }
    Log(Tr("MyKelo settings successfully updated."));
    return;
  }
  if (!read) {
    SetStatus(kSettingsFileFailed);
    Log(Tr("Error 99: Unable to update network settings!\nPlease restart the controller manually!"));
    ui_.ShowNotice(Tr("Error updating settings."), true, 99);
    return;
  }
  if (RestartServers() != 0) {
    Log(Tr("Error 98: Bad address! Unable to start the controller at the specified address!\n"));
    ui_.ShowNotice(Tr("Error restarting controller."), true, 98);
    // Host and TCP port go back because StartTcp reads them; the other reloaded settings stay in
    // force.
    settings_.host = previous.host;
    settings_.tcp_port = previous.tcp_port;
    Log(Tr("Controller was reset to previous values !\n"));
    if (StartTcp()) {
      RefreshStatus();
    } else {
      Log(Tr("ERROR 97: FATAL ERROR!\n\nPLEASE RESTART THE CONTROLLER!\n"));
      ui_.ShowNotice(Tr("Fatal controller error."), true, 97);
    }
  }
  if (settings_.rovu_active != 0) StartErpWorker();
}

void CController::StartErpWorker() {
  // Makes repeated calls harmless: a second network signal keeps the worker that is already there.
  if (erp_worker_) return;
  wxEvtHandler* events = events_.get();
  erp_worker_ = MakeManaged<CPacedWorker<std::string>>(kErpTimings, [this, events](std::string job) {
    events->CallAfter([this, job = std::move(job)] {
      if (erp_handler_) erp_handler_(job);
    });
  });
  if (!erp_worker_->Start(THREAD_PRIORITY_LOWEST)) {
    SetStatus(kWorkerFailed);
    Log(Tr("FATAL ERROR: Can't create thread for handling updates from Rovu\n\nPLEASE RESTART THE SERVER!\n"));
    // With no worker QueueErpJob refuses jobs, and a later network signal can try to start one
    // again.
    erp_worker_ = nullptr;
  }
}

// Every producer runs on the loop's thread, so the request waits in a queue
// of the loop's own, which one posted call empties: each request runs once
// the handler that queued it has returned, in the order requests came. A
// hop through a worker thread, or a posted call for each request, cost
// more than most requests' own work.
void CController::QueueClientRequest(ClientRequest request) {
  if (shutting_down_) return;
  queued_requests_.push_back(std::move(request));
  // A request queued while the queue is emptied (the next code a
  // connection sent, taken when its request is done) is run by the same
  // pass, without a posted call of its own.
  if (dispatch_posted_ || dispatching_) return;
  // Reached by the first request of a burst: two more that arrive before the loop runs the call
  // find dispatch_posted_ set, and one pass serves all three.
  PostDispatch();
}

void CController::PostDispatch() {
  dispatch_posted_ = true;
  events_->CallAfter([this] { DispatchQueued(); });
}

// The lines the requests log go to "svr.log" together once the queue is
// empty: a write for each line cost as much as the rest of a request.
void CController::DispatchQueued() {
  // From here on dispatching_ takes over as the mark that a pass will empty the queue.
  dispatch_posted_ = false;
  const CServerLog::Batch lines(*log_);
  dispatching_ = true;
  try {
    while (!queued_requests_.empty()) {
      // Moved out and removed before it runs, since its handler may queue more requests or clear
      // the queue through BeginShutdown. A handler that throws also leaves no request at the front
      // to be run a second time.
      ClientRequest request = std::move(queued_requests_.front());
      queued_requests_.pop_front();
      Dispatch(std::move(request));
    }
  } catch (...) {
    // The requests behind the one whose handler threw are still served.
    dispatching_ = false;
    if (!queued_requests_.empty()) PostDispatch();
    throw;
  }
  dispatching_ = false;
}

// False means that the task was not queued. The shutdown test stands before Admit, so that
// release_keys_ takes in no task that is turned away for shutdown.
bool CController::QueueReleaseTask(const std::string& task) {
  if (shutting_down_ || !release_keys_.Admit(task)) return false;
  return release_worker_->Push(task);
}

bool CController::QueueErpJob(const std::string& job) {
  // There is no worker while the ERP link is switched off, before Start has made one, or after its
  // thread failed to start.
  if (shutting_down_ || !erp_worker_) return false;
  return erp_worker_->Push(job);
}

void CController::BeginShutdown() {
  shutting_down_ = true;
  // Waiting requests are dropped without an answer. If a handler brought this about, the pass of
  // DispatchQueued ends after that request, because it then finds the queue empty.
  queued_requests_.clear();
  if (release_worker_) release_worker_->BeginShutdown();
  if (erp_worker_) erp_worker_->BeginShutdown();
}

void CController::Dispatch(ClientRequest request) {
  // A raw request is whole once read: a peer that closed after sending it
  // still has it acted on.
  if (request.connection != 0 && !server_->IsConnected(request.connection) && !RawReadLimit(request.code)) return;
  const auto handler = handlers_.find(request.code);
  const std::string unknown = Tr("Unknown request from client") + "\n\n";
  if (handler != handlers_.end()) {
    handler->second(request);
  } else if (request.connection != 0) {
    server_->UnknownCode(request.connection, unknown);
  } else {
    Log(unknown);
  }
  // Follows the handler, so that the requests of one connection run one after the other; a request
  // made inside the controller has no connection to go on with.
  if (request.connection != 0) server_->Rearm(request.connection);
}

void CController::SetRequestHandler(std::uint8_t code, RequestHandler handler) {
  // A second registration for the same code replaces the first.
  handlers_[code] = std::move(handler);
}

void CController::SendReply(std::uint64_t connection, std::u16string_view text) {
  // Requests made inside the controller carry connection 0 and their replies end here, so the
  // handlers need no test of their own.
  if (connection != 0) server_->SendText(connection, text);
}

const kelo::sqlite::Database* CController::Connection() const {
  if (!database_ready_ || options_.database == nullptr) return nullptr;
  return options_.database->connection();
}

void CController::AddReadHandlers() {
  for (const std::uint8_t code : {kCheckAssignment, kCheckUsage, kSearchPatients, kMaterialData}) {
    SetRequestHandler(code, [this](const ClientRequest& request) {
      // Built anew for each request: this handler is registered in the constructor, when no
      // database is open yet.
      const ReadContext context{Connection(), options_.web_portal_mode, [this](const std::string& line) { Log(line); }};
      const std::optional<ReadReply> reply = AnswerReadRequest(request.code, request.text, context);
      // No reply means that the client is sent nothing, which differs from a reply with an empty
      // text.
      if (!reply) return;
      if (reply->status_bits != 0) SetStatus(reply->status_bits);
      SendReply(request.connection, reply->text);
    });
  }
}

void CController::AddWriteHandlers() {
  for (const std::uint8_t code : {kReceivePatientData, kAssignPatient, kStoreReleaseJob, kChargeDocumentFile,
                                  kChargeHistory, kChargeDocumentsUpdate, kExportDocuments}) {
    SetRequestHandler(code, [this](const ClientRequest& request) {
      // Filled for each request, so that settings reloaded in the meantime and the current day
      // apply to the next one.
      WriteContext context;
      context.database = Connection();
      context.web_portal_mode = options_.web_portal_mode;
      context.record_folder = settings_.record_folder;
      context.program_folder = options_.app_path;
      context.german = options_.language_code == "DE";
      context.package_de = settings_.package_de;
      context.package_en = settings_.package_en;
      context.today = LocalToday();
      context.gdt_path = settings_.gdt_path;
      context.gdt_prefix = settings_.gdt_prefix;
      context.copy_process_doc = settings_.copy_process_doc == 1;
      context.gdt_stamp = LocalStampSeconds();
      context.log = [this](const std::string& line) { Log(Tr(line)); };
      // Adds to the audit trail quietly; what a handler wants in the log it sends through
      // context.log.
      context.audit = [this](int level, const std::string& text, const std::string& user) {
        AddAuditTrailEntry(Tr(text), true, MakeMessage(level, Tr(text), user), true);
      };
      std::optional<WriteOutcome> outcome = AnswerWriteRequest(request.code, request.text, context);
      if (!outcome) return;
      if (outcome->status_bits != 0) SetStatus(outcome->status_bits);
      if (outcome->reply) SendReply(request.connection, *outcome->reply);
      // Goes through the queue as a request of its own with connection 0, so it runs after this
      // handler has returned and sends no reply.
      if (outcome->queued_export) QueueRequest(kExportDocuments, std::move(*outcome->queued_export));
      // After the store's unit has ended: the report never holds it open.
      if (outcome->released) erp_->ReportRelease(*outcome->released);
      if (outcome->portal_documents) erp_->DownloadPortalDocuments(std::move(*outcome->portal_documents));
      // Called even when there is no stream, because StartTransfer then has the connection to
      // close.
      if (outcome->transfer) StartTransfer(request.connection, std::move(outcome->stream));
    });
  }
}

// The answer names the user it is for, so that a client may tell it from
// an answer for another.
void CController::VerifyUser(const ClientRequest& request) {
  IUserVerifier* verifier = UserVerifier();
  if (verifier == nullptr) return;
  // The first U+0011 parts user and password: "user1", U+0011, "pw" gives those two. Without a
  // separator the whole text is the user and the password is empty.
  const std::size_t separator = request.text.find(u'\x11');
  const std::u16string user = request.text.substr(0, separator);
  const std::u16string password =
      separator == std::u16string::npos ? std::u16string() : request.text.substr(separator + 1);
  // The connection and the user are copied into the callback, which may run after this request is
  // gone.
  const std::uint64_t connection = request.connection;
  verifier->VerifyClientUser(
      connection, kelo::text::Utf16ToUtf8(user), kelo::text::Utf16ToUtf8(password), [this, connection, user](long result) {
        SendReply(connection, user + u'\x11' + kelo::text::Utf8ToUtf16(std::to_string(result)));
      });
}

void CController::StartLink() {
  // Makes one link at most, and none without link options or in web portal mode. The handlers for
  // the link's codes are registered only here, so without a link those codes are answered as
  // unknown.
  if (link_ || !options_.xml_host || options_.web_portal_mode) return;
  LinkEvents events;
  events.log = [this](const std::string& line) { Log(line); };
  events.audit = [this](int level, const std::string& text) { Audit(level, text); };
  events.status = [this](std::uint32_t bits, bool set) { set ? SetStatus(bits) : ClearStatus(bits); };
  events.notice = [this](const std::string& text) { ui_.ShowNotice(text, true, 0); };
  events.queue_request = [this](int code, const std::string& text) {
    QueueRequest(code, kelo::text::Utf8ToUtf16(text));
  };
  // A task already queued for its record is dropped by the queue's rule.
  events.queue_release_task = [this](const std::string& task) { (void)QueueReleaseTask(task); };
  events.database_failed = [this](std::uint32_t bits) { SetStatus(bits); };
  events.database = [this] { return Connection(); };
  events.records_synchronised = [this] { erp_->SynchroniseAfterRecords(); };
  events.publish_release_job = [this](const std::string& item, const std::string& document) {
    // Tested at the time of the call: the job server is started after the link, and may have
    // failed to start.
    if (job_server_) job_server_->jobs().Put(item, kelo::text::Utf8ToUtf16(document));
  };
  ControllerLinkOptions link_options = *options_.xml_host;
  if (link_options.release_program.empty()) link_options.release_program = options_.app_path / "releasedialog";
  link_ = std::make_unique<CControllerLink>(std::move(link_options), options_.language_code, std::move(events));
  SetRequestHandler(kLinkUserContent, [this](const ClientRequest& request) {
    if (link_) link_->WriteUserContent(kelo::text::Utf16ToUtf8(request.text), Connection());
  });
  SetRequestHandler(kLinkDeviceContent, [this](const ClientRequest& request) {
    if (link_) link_->WriteDeviceContent(kelo::text::Utf16ToUtf8(request.text), Connection());
  });
  SetRequestHandler(kLinkRecordContent, [this](const ClientRequest& request) {
    if (link_) link_->WriteRecordTask(kelo::text::Utf16ToUtf8(request.text), Connection());
  });
  SetReleaseTaskHandler([this](const std::string& task) {
    if (link_) link_->HandleReleaseTask(task);
  });
  link_->LogInit(options_.xml_host->log_level.value_or(ReadLinkLogLevel()), "DCOM", "Server");
  // Comes last, so that the handlers and the log are in place before the link's thread can ask for
  // anything.
  link_->StartThread();
}

IUserVerifier* CController::UserVerifier() {
  // A verifier given in the options goes before the link; with neither the result is null, and
  // VerifyUser sends no answer.
  if (options_.user_verifier != nullptr) return options_.user_verifier;
  return link_.get();
}

void CController::StartTransfer(std::uint64_t connection, std::optional<Bytes> stream) {
  if (connection == 0) return;
  // Takes the descriptor out of the server's hands. Each way out below closes it or passes it to a
  // sender, and ClientLeft has to follow once: here when nothing is sent, otherwise in
  // EndTransfer.
  const int fd = server_->HandOver(connection);
  if (fd < 0) return;
  if (!stream) {
    ::close(fd);
    server_->ClientLeft();
    return;
  }
  const std::uint64_t transfer = next_transfer_++;
  wxEvtHandler* events = events_.get();
  // Called by the send thread, so it only compares the text and posts. It carries the transfer's
  // number, not a pointer, so a late call finds no entry instead of a destroyed sender.
  auto report = [this, events, transfer](const std::string& text, bool failed) {
    const bool ended = failed || text == kSendEndedLine;
    events->CallAfter([this, transfer, text, ended] {
      Log(text);
      if (ended) EndTransfer(transfer);
    });
  };
  auto sender = MakeManaged<CSocketSendThread>(fd, std::move(*stream), std::move(report));
  if (!sender->Start(THREAD_PRIORITY_NORMAL)) {
    Log(Tr("Unable to start the send thread"));
    sender.Reset();
    server_->ClientLeft();
    return;
  }
  // A quick thread may have reported its end already, but that call is only posted and runs after
  // this function has returned, when the entry exists.
  transfers_.emplace(transfer, std::move(sender));
}

void CController::EndTransfer(std::uint64_t transfer) {
  const auto found = transfers_.find(transfer);
  // A second report of an end finds nothing here, so ClientLeft is called once for each transfer.
  if (found == transfers_.end()) return;
  // The thread posts its last line while it still runs, so its exit is awaited before the sender
  // is destroyed.
  found->second->WaitForExit();
  transfers_.erase(found);
  server_->ClientLeft();
}

std::string CController::LabelJob(const std::string& charge) {
  const LabelJobAnswer answer = BuildLabelJob(Connection(), charge, [this](const std::string& line) { Log(line); });
  // The status bits do not hold back the answer: its text is returned either way.
  if (answer.status_bits != 0) SetStatus(answer.status_bits);
  return answer.text;
}

void CController::QueueRequest(int code, std::u16string text) {
  // Connection 0 marks the request as the controller's own, and message_read is true because the
  // text never had to be read from a connection.
  QueueClientRequest(ClientRequest{static_cast<std::uint8_t>(code), 0, std::move(text), true});
}

// The label program and the release dialog reach the controller through
// it; without it they cannot, but the clients' requests go on.
void CController::StartJobServer() {
  // A folder given in the options goes before the default one.
  const std::filesystem::path folder = options_.job_folder.empty() ? JobSocketFolder() : options_.job_folder;
  auto server = std::make_unique<CIpcServer>(*this);
  if (folder.empty() || !server->Listen(folder, kJobServiceName)) {
    Log(Tr("The job server for labels and releases could not be started!"));
    return;
  }
  // Kept only once it listens, so a job_server_ that is not null can be given jobs.
  job_server_ = std::move(server);
}

}  // namespace kelo::controller
