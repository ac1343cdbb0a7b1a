/*
 * Ties the ERP link to the controller: incoming ERP requests, instrument updates, releases and
 * sync jobs are passed to the link, and its faults become status bits, audit entries or log lines.
 * The constructor registers the handlers, but the link exists only after Start succeeds with the
 * ERP switched on, so each use tests for it first. Portal documents take a separate path that
 * needs no link: a worker, created at the first download, fetches them and posts its log lines
 * back to the event loop.
 */
#include "programs/kelocontroller/core/erp_handlers.h"

#include <wx/event.h>

#include <chrono>
#include <string_view>
#include <utility>

#include "programs/kelocontroller/core/client_request.h"
#include "programs/kelocontroller/core/controller.h"
#include "programs/kelocontroller/core/controller_server.h"
#include "kits/companion/wire/request_codes.h"
#include "kits/companion/service/status_word.h"
#include "kits/companion/service/text_catalog.h"
#include "kits/companion/erp/erp_account.h"
#include "kits/companion/erp/erp_link.h"
#include "kits/companion/erp/erp_release.h"
#include "kits/companion/erp/erp_request.h"
#include "kits/companion/erp/portal_documents.h"
#include "engines/internet/http_client.h"
#include "platform/sys/threads.h"
#include "platform/text/code_page.h"

namespace kelo::controller {

using kelo::corelib::MakeManaged;

namespace {

// Every ERP call and login ends within it.
constexpr int kErpTimeoutSeconds = 10;
// Downloads start as soon as they are queued.
constexpr PacedTimings kPortalDownloadTimings{std::chrono::milliseconds(0), std::chrono::milliseconds(300), true};

std::uint32_t StatusOf(erp::ErpFault fault) {
  switch (fault) {
    case erp::ErpFault::kConnection:
      return kErpConnectionFailed;
    case erp::ErpFault::kCall:
      return kErpCallFailed;
    case erp::ErpFault::kDatabase:
      return kStatementFailed;
    case erp::ErpFault::kDatabaseNotReady:
      return kDatabaseNotReady;
    case erp::ErpFault::kNone:
      break;
  }
  // Zero means no status bit, which LogLine uses to leave the status alone.
  return 0;
}

// "ROVU_OK" as UTF-16 little-endian with its terminating zero, unframed.
Bytes RawAnswer() {
  Bytes answer;
  // The length comes from sizeof, so the terminating zero is included: 7 characters and the zero
  // give 8 units, or 16 bytes, beginning 0x52 0x00 for 'R'. The zero high byte is right only while
  // the text is plain ASCII.
  for (const char c : std::string_view(erp::kErpRequestAnswer, sizeof erp::kErpRequestAnswer)) {
    answer.push_back(static_cast<std::uint8_t>(c));
    answer.push_back(0);
  }
  return answer;
}

// The peer's text goes into the log as one line, whatever it holds.
std::string LoggedText(const std::string& text) {
  std::string logged = kelo::text::AnsiToUtf8(text);
  for (char& c : logged) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and the UTF-8
    // bytes of an umlaut would be blanked as well. Line ends, tabs and zeros each become one
    // space.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return logged;
}

std::int64_t Counter(const kelo::sqlite::Database* database, const char* sql) {
  // A missing database, a statement that cannot be prepared and an empty table all count as 0, so
  // the caller cannot tell them from a stored 0.
  if (database == nullptr) return 0;
  std::optional<kelo::sqlite::Statement> read = database->Prepare(sql);
  if (!read || read->Step() != kelo::sqlite::Statement::StepResult::kRow) return 0;
  return read->ColumnInt64(0);
}

}  // namespace

CErpHandlers::CErpHandlers(CController& controller, wxEvtHandler& events,
                           std::function<const kelo::sqlite::Database*()> database)
    : controller_(controller), events_(events), database_(std::move(database)) {
  // The link is tested when a request arrives, not at registration, because Start creates it
  // later. The handlers capture this object, so it has to be alive whenever the controller calls
  // them.
  controller_.SetRequestHandler(kErpInstrumentUpdate, [this](const ClientRequest& request) {
    if (link_) static_cast<void>(link_->UpdateInstruments(kelo::text::Utf16ToUtf8(request.text)));
  });
  controller_.SetRequestHandler(kErpRequest, [this](const ClientRequest& request) { AnswerErpRequest(request); });
  controller_.SetErpJobHandler([this](const std::string& notice) {
    if (link_) link_->OnChargeNotice(notice);
  });
}

// The workers end before the loop's handler their answers go to; a running
// download ends within the web service's time-outs.
CErpHandlers::~CErpHandlers() {
  // The worker's function uses this object's members, so it is stopped before any of them goes
  // away.
  if (downloader_) {
    downloader_->BeginShutdown();
    downloader_->Stop();
  }
  link_.reset();
}

void CErpHandlers::DownloadPortalDocuments(PortalDocuments documents) {
  if (!downloader_) {
    downloader_ = MakeManaged<CPacedWorker<PortalJob>>(kPortalDownloadTimings,
                                                       [this](PortalJob job) { Download(job); });
    if (!downloader_->Start(THREAD_PRIORITY_BELOW_NORMAL)) {
      // Dropping the worker lets the next download try to start one again; the documents of this
      // call are not kept.
      downloader_ = nullptr;
      controller_.SetStatus(kWorkerFailed);
      controller_.Log("ERROR: Can't create thread!\n");
      return;
    }
  }
  const ServerSettings& settings = controller_.settings();
  // The job carries its own copies of the web service settings, so the worker does not read the
  // controller's settings from its thread, and a later change affects only jobs queued afterwards.
  PortalJob job{std::move(documents), {}, settings.ws_sys_user, settings.ws_credential};
  job.service.host = settings.ws_host;
  job.service.port = settings.ws_port;
  job.service.certificate_authority = settings.ws_ca_file;
  job.service.api_key = settings.ws_api_key;
  static_cast<void>(downloader_->Push(std::move(job)));
}

// Its lines and the outcome reach the loop as posted calls.
void CErpHandlers::Download(const PortalJob& job) {
  // The posted calls capture these plain pointers and not this object, so a call still pending
  // after this object is destroyed does not touch it; the controller must still exist then.
  wxEvtHandler* events = &events_;
  CController* controller = &controller_;
  auto log = [events, controller](const std::string& line) {
    events->CallAfter([controller, line] { controller->Log(line + "\n"); });
  };
  bool stored = false;
  if (job.service.host.empty()) {
    // The run does not end here: stored stays false, so the storing error below is logged as well.
    log(Tr("Error: MyKelo web service host not set!"));
  } else {
    erp::WebServiceHandler client(job.service, kelo::internet::CreateCurlHttpClient(), log);
    client.SetCredentials(job.user, job.password);
    stored = erp::DownloadPortalDocuments(client, job.documents.entries, job.documents.name_stem, job.documents.folder);
  }
  // Copied because the job is gone by the time the posted call runs.
  const std::string folder = job.documents.folder.string();
  events->CallAfter([controller, stored, folder] {
    controller->Log(stored ? Tr("MyKelo document files successfully stored to GDT path:") + " " + folder + "\n\n"
                           : Tr("Error storing MyKelo document files to GDT path:") + " 1\n\n");
  });
}

// A failed login or call (a time-out among them) shows in the tray's status
// and stands in the audit trail; other lines only in the log.
void CErpHandlers::LogLine(const std::string& line, erp::ErpFault fault) {
  // The status is set for database faults too, though their line goes to the log and not to the
  // audit trail: kDatabase sets kStatementFailed and falls through to Log.
  if (const std::uint32_t bits = StatusOf(fault); bits != 0) controller_.SetStatus(bits);
  if (fault == erp::ErpFault::kConnection || fault == erp::ErpFault::kCall) {
    controller_.Audit(1, Tr(line) + "\n");
    return;
  }
  controller_.Log(Tr(line) + "\n");
}

void CErpHandlers::ReportRelease(const assign::ReleasedProcess& released) {
  // Without a link the release is dropped before anything is read from the database.
  if (!link_) return;
  erp::ReleaseReport report;
  report.process_id = released.process_text;
  report.erp_device_id = released.erp_device_id;
  report.record_folder = controller_.settings().record_folder;
  report.pdf_file = released.pdf_file;
  report.kelo_id = released.kelo_id;
  report.outcome = released.outcome;
  report.clearing = released.clearing;
  report.user = released.user;
  report.start = released.start;
  report.end = released.end;
  report.cycle_id = released.cycle;
  report.created = released.created;
  // The document is looked up by the numeric process ID, while the report itself carries the
  // process's text form. Faults while reading go through LogLine and do not stop the report.
  report.document = erp::ReleaseDocument(database_(), released.process_id, released.instrument_ids,
                                         [this](const std::string& line, erp::ErpFault fault) { LogLine(line, fault); });
  link_->WriteReleaseData(erp::ReleaseReportParameters(report));
}

// The answer does not depend on what the text asks for; the connection is
// closed before any work starts.
void CErpHandlers::AnswerErpRequest(const ClientRequest& request) {
  // Here each UTF-16 unit of the request text stands for one received byte; narrowing restores the
  // bytes, and a unit above 0xFF would lose its upper half.
  const std::string bytes(request.text.begin(), request.text.end());
  const erp::ErpRequest erp_request = erp::ReadErpRequest(bytes);
  controller_.Log("Rovu Request: " + std::to_string(bytes.size()) + " bytes received.\n");
  controller_.Log(LoggedText(erp_request.text) + "\n");
  // The result is ignored on purpose of the flow below: the request is carried out even when the
  // peer has already gone.
  static_cast<void>(controller_.server().SendRawAndClose(request.connection, RawAnswer()));
  // Converted anew from the received text, since LoggedText has replaced control characters that
  // belong to the command.
  const std::string command = kelo::text::AnsiToUtf8(erp_request.text);
  if (erp_request.fetch_instrument) {
    if (link_) {
      link_->RunJob(command, false);
    } else {
      for (const std::string& line : erp::NoConnectionParamsLines()) controller_.Log(Tr(line) + "\n");
    }
  }
  // Tested apart from the instrument fetch, so one request can cause both. A notice is queued even
  // without a link, but not once shutdown has begun.
  if (erp_request.charge_notice && !controller_.shutting_down()) static_cast<void>(controller_.QueueErpJob(command));
}

void CErpHandlers::ImportExport() {
  if (link_) link_->RunJob("RovuSyncInst", false);
}

void CErpHandlers::SynchroniseAfterRecords() {
  if (!link_) return;
  // The instrument job is handed to the link ahead of the device job.
  link_->RunJob("RovuSyncInst", false);
  link_->RunJob("RovuSyncDev", true);
}

void CErpHandlers::Start() {
  // A second call while a link exists changes nothing, so the running link keeps its
  // configuration.
  if (link_ || controller_.settings().rovu_active == 0) return;
  erp::ErpLinkHooks hooks;
  wxEvtHandler* events = &events_;
  hooks.post = [events](std::function<void()> call) { events->CallAfter(std::move(call)); };
  hooks.log = [this](const std::string& line, erp::ErpFault fault) { LogLine(line, fault); };
  // Does not call the link directly: the key goes through the controller's request queue as UTF-16
  // and returns to the handler registered in the constructor, which converts it back to UTF-8.
  hooks.queue_instrument_update = [this](const std::string& key) {
    controller_.QueueRequest(kErpInstrumentUpdate, kelo::text::Utf8ToUtf16(key));
  };
  hooks.database = database_;
  link_ = std::make_unique<erp::ErpLink>(std::move(hooks), kErpTimeoutSeconds);
  const kelo::sqlite::Database* database = database_();
  // The link gets its connection text and both stored counters before it starts; with no database
  // yet, both counters are 0.
  link_->Configure(true, controller_.settings().rovu_connection_text,
                   Counter(database, "SELECT MaxID FROM tblRovuInstMaxID"),
                   Counter(database, "SELECT MaxID FROM tblRovuGertMaxID"));
  if (link_->Start()) return;
  controller_.SetStatus(kWorkerFailed);
  controller_.Log(Tr("FATAL ERROR: Can't create thread for handling updates from Rovu\n\nPLEASE RESTART THE SERVER!\n"));
  // With the link gone, the other methods behave as if the ERP were switched off, and a later
  // Start may try again.
  link_.reset();
}

}  // namespace kelo::controller
