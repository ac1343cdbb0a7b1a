// CController: the run-time state of the controller and what it does with
// it: settings, status word, server log, the TCP and UDP servers, the paced
// queues of link tasks and ERP notices, and the dispatcher of client
// requests. It runs on the event loop's thread; the workers reach it only
// through posted calls.
//
// Handlers run one request at a time, each on a whole request, from a
// table by request code; a code without a handler takes the unknown-code
// path.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "programs/kelocontroller/core/audit_entry.h"
#include "programs/kelocontroller/core/client_request.h"
#include "kits/companion/service/controller_ui.h"
#include "kits/companion/wire/framing.h"
#include "programs/kelocontroller/core/paced_worker.h"
#include "programs/kelocontroller/core/peer_log_limit.h"
#include "programs/kelocontroller/core/release_task_keys.h"
#include "kits/companion/service/server_settings.h"
#include "programs/kelocontroller/core/sync_timings.h"
#include "kits/companion/jobs/job_server.h"
#include "kits/companion/link/pramix_handler.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/corelib/system/managed_object.h"

class wxEvtHandler;
class wxTimer;

namespace kelo::controller {

class CControllerLink;
class CControllerServer;
class CErpHandlers;
class CSocketSendThread;
class CServerLog;

// The backup of the database set. The controller decides when it runs: at
// start and then every 12 hours while backups are switched on.
class IControllerBackup {
 public:
  virtual ~IControllerBackup() = default;
  // 0 when the archive reached the backup folder, else a failure.
  virtual int RunBackup() = 0;
};

// The database set as the controller uses it: opened once at start, the
// audit entries written into it as rows.
class IControllerDatabase {
 public:
  virtual ~IControllerDatabase() = default;
  // True when the set is open.
  virtual bool Open() = 0;
  // The status bits the opening set.
  virtual std::uint32_t status() const = 0;
  // The entry as a row after the waiting ones while the set is open; before
  // that it waits. False when the write failed (the rows wait on).
  virtual bool AddAuditEntry(const AuditEntry& entry) = 0;
  // The set's connection while it is open, else null.
  virtual const kelo::sqlite::Database* connection() const { return nullptr; }
};

// The main program's check of a client's user, through the link. The
// answer comes later on the loop's thread, with the main program's result
// code; none comes once the controller is gone, or once the client is.
class IUserVerifier {
 public:
  using Answer = std::function<void(long result)>;
  virtual ~IUserVerifier() = default;
  virtual void VerifyClientUser(std::uint64_t connection, const std::string& user, const std::string& password,
                                Answer answer) = 0;
  // The connection is closed: its check is dropped unanswered.
  virtual void ForgetClient(std::uint64_t connection) = 0;
};

// After repeated failed checks of one user, each further answer for that
// user waits longer; a success ends the wait.
struct FailureDelay {
  // Failed checks in a row of one user that are answered at once.
  int answered_at_once = 3;
  // The wait grows by this for every further failure, up to the bound.
  std::chrono::milliseconds step{2000};
  std::chrono::milliseconds bound{30000};
};

struct ControllerLinkOptions {
  link::PramixLinkOptions link;
  FailureDelay failure_delay;
  SyncTimings sync;
  // The release dialog and its language; none starts the program folder's.
  std::filesystem::path release_program;
  // The link's log level (0 no files, 1 the short log, 2 both); none reads
  // the main program's switch.
  std::optional<int> log_level;
};

// The backup period, and how long the start waits before it tells that no
// network card could be chosen.
inline constexpr std::uint64_t kBackupPeriodMs = 43200000;
inline constexpr std::uint64_t kHostMissingDelayMs = 5000;
// The loop's timer that runs what is due on the controller's clock.
inline constexpr int kBackupTimerId = 130;

struct ControllerOptions {
  std::filesystem::path data_path;
  std::filesystem::path app_path;
  bool web_portal_mode = false;
  // The client check's key; none refuses every code that needs the check.
  std::optional<Bytes> client_key;
  // The machine's IPv4 addresses, for the host lookup.
  std::function<std::vector<std::string>()> local_addresses = LocalIpv4Addresses;
  // Not owned; must outlive the controller. None fails every backup.
  IControllerBackup* backup = nullptr;
  // Not owned; must outlive the controller. None runs without a set.
  IControllerDatabase* database = nullptr;
  // The private folder of the job server's socket; empty for "jobs" in
  // the user's runtime folder.
  std::filesystem::path job_folder;
  // Not owned; must outlive the controller. None leaves a user check
  // to the link to the main program's XML host, or without an answer when
  // there is no link.
  IUserVerifier* user_verifier = nullptr;
  // The XML host the controller links to once its database set is open
  // (not in web-portal mode); none runs without the link.
  std::optional<ControllerLinkOptions> xml_host;
  // "DE" chooses the German client package.
  std::string language_code;
  // How many lines about one peer address the log takes per window.
  PeerLogLimits peer_log_limits;
};

// The job server's socket in its folder.
inline constexpr char kJobServiceName[] = "4242";

class CController : public JobRequests {
 public:
  using RequestHandler = std::function<void(const ClientRequest& request)>;

  // The UI must outlive the controller.
  CController(ControllerOptions options, IControllerUi& ui);
  ~CController() override;
  CController(const CController&) = delete;
  CController& operator=(const CController&) = delete;

  // The start-up after the registry: log file, settings, host, servers,
  // workers, status.
  void Start();
  // The administration program's settings signal: 7 network, 9 backup, 23
  // web-portal account; others are ignored.
  void OnSettingsSignal(int code);
  // Restarts the TCP and UDP servers on the settings' host; 0 when the TCP
  // server listens again (on the previous host when the new one fails).
  int RestartServers();
  // Runs what is due on the process's clock (platform/sys/clock.h): the
  // host-missing notice 5 seconds after the start, the backup every 12 hours
  // from the start, the link's synchronisation every 30 minutes from its
  // connect. The loop's timer calls it; tests call it after moving
  // their clock.
  void RunDueTimers();

  // A log line with time stamp into the log window and "svr.log".
  void Log(const std::string& text);
  void LogWithoutTime(const std::string& text);
  // The line (with time stamp when asked) into the log window and
  // "svr.log", unless quiet, and the entry, when there is one, into the
  // audit trail: quiet with an entry writes only the row.
  void AddAuditTrailEntry(const std::string& text, bool with_time, const std::optional<AuditEntry>& entry, bool quiet);
  // Logged with time stamp and audited as the controller's own event.
  void Audit(int level, const std::string& text);

  // Requests made inside the controller and from connections, on the
  // loop's thread: each is dispatched after the caller has returned, in the
  // order they came, unless the shut-down has begun by then.
  void QueueClientRequest(ClientRequest request);
  // The handler of a code, replacing the one it had; it replies (or not)
  // itself, and the connection reads its next code afterwards.
  void SetRequestHandler(std::uint8_t code, RequestHandler handler);
  // The job server's side: the label job of a charge, and a poked release
  // job queued as a request without connection.
  std::string LabelJob(const std::string& charge) override;
  void QueueRequest(int code, std::u16string text) override;
  // Link tasks (key "$" option); false when dropped.
  bool QueueReleaseTask(const std::string& task);
  bool QueueErpJob(const std::string& job);
  // The log window's "Manual sync": the link's record synchronisation now,
  // unless the set is closed (status and a line) or one runs already (a
  // notice); nothing in web-portal mode, which has no link.
  void ManualSync();
  // The log window's "Import/Export data from Rovu": the ERP link's
  // synchronisation chain; nothing while the ERP switch is off.
  void ImportExport();

  // Refuses every later item and empties the queues.
  void BeginShutdown();
  bool shutting_down() const { return shutting_down_; }

  // Where link tasks and ERP notices go once their worker hands them on.
  void SetReleaseTaskHandler(std::function<void(const std::string&)> handler) { release_handler_ = std::move(handler); }
  void SetErpJobHandler(std::function<void(const std::string&)> handler) { erp_handler_ = std::move(handler); }
  // Starts the ERP worker unless it runs.
  void StartErpWorker();

  std::uint32_t status() const { return status_; }
  void SetStatus(std::uint32_t bits);
  void ClearStatus(std::uint32_t bits);
  const ServerSettings& settings() const { return settings_; }
  bool host_missing() const { return host_missing_; }
  bool database_ready() const { return database_ready_; }
  CControllerServer& server() { return *server_; }
  // Null until the start, and when the job server could not listen.
  CIpcServer* job_server() { return job_server_.get(); }
  const CReleaseTaskKeys& release_keys() const { return release_keys_; }
  std::filesystem::path log_path() const;
  // Null until the database set is open, and without an XML host.
  CControllerLink* xml_host_link() { return link_.get(); }

 private:
  void Dispatch(ClientRequest request);
  // Runs the queued requests one at a time, also those that they queue.
  void DispatchQueued();
  void PostDispatch();
  // "DD.MM.YYYY hh:mm:ss" of the local time now.
  const std::string& TimeStamp();
  void ApplyLoad(const LoadOutcome& outcome);
  bool StartTcp();
  bool StartUdp();
  void RefreshStatus();
  void RunBackup();
  void TellHostMissing();
  void OpenDatabase();
  void StartJobServer();
  void AddReadHandlers();
  void AddWriteHandlers();
  void VerifyUser(const ClientRequest& request);
  void StartLink();
  IUserVerifier* UserVerifier();
  // The connection goes to a send thread with the stream, or is closed
  // without a byte when there is none.
  void StartTransfer(std::uint64_t connection, std::optional<Bytes> stream);
  void EndTransfer(std::uint64_t transfer);
  void SendReply(std::uint64_t connection, std::u16string_view text);
  const kelo::sqlite::Database* Connection() const;

  ControllerOptions options_;
  IControllerUi& ui_;
  ServerSettings settings_;
  std::uint32_t status_ = 0;
  std::optional<std::uint32_t> shown_status_;
  bool host_missing_ = false;
  bool shutting_down_ = false;
  bool database_ready_ = false;
  std::unique_ptr<CServerLog> log_;
  std::unique_ptr<CControllerLink> link_;
  std::unique_ptr<CControllerServer> server_;
  std::unique_ptr<CIpcServer> job_server_;
  std::map<std::uint8_t, RequestHandler> handlers_;
  // Requests waiting for their dispatch; a posted call is on its way while
  // dispatch_posted_ is set, and DispatchQueued is emptying the queue while
  // dispatching_ is.
  std::deque<ClientRequest> queued_requests_;
  bool dispatch_posted_ = false;
  bool dispatching_ = false;
  // The time stamp of log lines within the UTC second stamp_second_.
  std::string stamp_;
  std::uint64_t stamp_second_ = 0;
  // Posted calls of the workers run through it; pending ones go with it.
  std::unique_ptr<wxEvtHandler> events_;
  std::unique_ptr<wxTimer> deadline_timer_;
  std::unique_ptr<wxTimer> due_timer_;
  std::optional<std::uint64_t> next_backup_ms_;
  std::optional<std::uint64_t> host_notice_ms_;
  CReleaseTaskKeys release_keys_;
  kelo::corelib::CManagedObjectPtr<CPacedWorker<std::string>> release_worker_;
  kelo::corelib::CManagedObjectPtr<CPacedWorker<std::string>> erp_worker_;
  std::function<void(const std::string&)> release_handler_;
  std::function<void(const std::string&)> erp_handler_;
  std::uint64_t next_transfer_ = 1;
  std::map<std::uint64_t, kelo::corelib::CManagedObjectPtr<CSocketSendThread>> transfers_;
  std::unique_ptr<CErpHandlers> erp_;
};

}  // namespace kelo::controller
