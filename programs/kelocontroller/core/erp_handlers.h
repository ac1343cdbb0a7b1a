// CErpHandlers: the ERP link hooked into the controller: request 224 takes
// a fetch's instruments into the database, the ERP's raw request 234 is
// answered and closed before it starts an instrument job or queues a charge
// notice, the paced ERP queue's charge notices go to the link, and the
// link's lines reach the server log with their status bits. The link is
// made once the settings and the database are known.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "programs/kelocontroller/assign/release_store.h"
#include "programs/kelocontroller/core/paced_worker.h"
#include "programs/kelocontroller/core/write_handlers.h"
#include "kits/companion/erp/web_service_handler.h"
#include "kits/companion/erp/erp_session.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/corelib/system/managed_object.h"

class wxEvtHandler;

namespace kelo::controller {

class CController;
struct ClientRequest;

namespace erp {
class ErpLink;
}

// A download with the web service's settings and account as they were
// when it was queued, so that its thread reads nothing of the loop's.
struct PortalJob {
  PortalDocuments documents;
  erp::WebServiceSettings service;
  std::string user;
  std::string password;
};

class CErpHandlers {
 public:
  // The controller and its loop's handler must outlive the handlers; the
  // database function answers null while the set is closed.
  CErpHandlers(CController& controller, wxEvtHandler& events, std::function<const kelo::sqlite::Database*()> database);
  ~CErpHandlers();
  CErpHandlers(const CErpHandlers&) = delete;
  CErpHandlers& operator=(const CErpHandlers&) = delete;

  // With the ERP switch on: the link configured from the settings and the
  // database's counters, and its worker started.
  void Start();
  // The stored release's report with its sterile products, built from
  // the set and sent by the link's worker; nothing while the switch is off.
  void ReportRelease(const assign::ReleasedProcess& released);
  // The portal's documents of a GDT export, fetched one after the other
  // on the downloader's thread; the outcome is one line in the log.
  void DownloadPortalDocuments(PortalDocuments documents);
  // The menu's "Import/Export data from Rovu": the synchronisation chain.
  void ImportExport();
  // After the main program's records are synchronised: the instruments,
  // then the devices with the controller's device list.
  void SynchroniseAfterRecords();
  // Null before Start, and while the switch is off.
  erp::ErpLink* link() { return link_.get(); }

 private:
  void AnswerErpRequest(const ClientRequest& request);
  // A line of the link: failed logins and calls also set their status bits
  // and stand in the audit trail.
  void LogLine(const std::string& line, erp::ErpFault fault);
  // On the downloader's thread.
  void Download(const PortalJob& job);

  CController& controller_;
  wxEvtHandler& events_;
  const std::function<const kelo::sqlite::Database*()> database_;
  std::unique_ptr<erp::ErpLink> link_;
  // Made at the first download.
  kelo::corelib::CManagedObjectPtr<CPacedWorker<PortalJob>> downloader_;
};

}  // namespace kelo::controller
