#include "frame/app/hinterland.h"

#include <utility>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/oleaut/bstr.h"
#include "platform/com/error_info.h"
#include "platform/crypto/installation_keys.h"
#include "frame/app/audit.h"
#include "frame/app/care_taker.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/interrupted_records.h"
#include "frame/app/kelo_app.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_access.h"
#include "frame/app/sink_engine.h"
#include "frame/app/workers/thread_cache.h"
#include "frame/app/workers/thread_import.h"
#include "frame/app/workers/thread_sync.h"
#include "frame/app/wrappers/engine_user.h"
#include "store/kelo_store_object_users.h"

namespace kelo::app {

using kelo::corelib::CNotice;
using kelo::corelib::CNoticeContent;
using kelo::devices_engine::IEngineDevices;
using kelo::data_stock::IEngineDataStock;
using kelo::engines::IEngines;
using kelo::security::IEngineSecurity;
using kelo::user::IEngineUser;
using kelo::user::IEngineUser3;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreObjectApplication;

using kelo::database::IEngineDatabase;
using kelo::protocol::IEngineProtocol;
namespace {

constexpr ULONG kNoticeLevel = 2;

bool AuditProgram(CKeloApp* app, ULONG right) {
  const CComBSTR object(CKeloStoreObjectApplication::GetStorageName());
  if (!app || !app->IsAuditEnabled(object, right)) return false;
  return AddAuditEntry(app->Engines(), *app, CKeloStoreObjectApplication::GetStorageName(), right, CComVariant(),
                       CComVariant());
}

constexpr ULONG kRightProgramStart = 4;
constexpr ULONG kRightProgramEnd = 5;

// The description a component left for the call that failed last on this
// thread, taken; empty when it left none.
CString FailureReason() {
  CComPtr<IErrorInfo> error;
  if (GetErrorInfo(0, &error) != S_OK || !error) return CString();
  CComBSTR text;
  if (FAILED(error->GetDescription(&text)) || text.m_str == nullptr) return CString();
  return CString(text.m_str, static_cast<int>(SysStringLen(text.m_str)));
}

}  // namespace

CHinterland::~CHinterland() {
  StopServerHandler();
  DisconnectSinks();
}

bool CHinterland::SetNotice(IUnknown* notification) {
  if (notification == nullptr) return false;
  notice_ = MakeManaged<CNotice>(notification, kNoticeLevel);
  return true;
}

void CHinterland::WriteNotice(const CNoticeContent& content) const {
  if (notice_) notice_->WriteContent(content);
}

void CHinterland::WriteMessage(UINT id) const {
  CNoticeContent content(kNoticeLevel);
  content.SetText(id, kNoticeLevel);
  WriteNotice(content);
}

bool CHinterland::Startup() {
  bool failed = false;
  const bool first = (flags_ & kFirstStartPending) != 0;
  if (first && !BeforeStartup()) {
    WriteMessage(kMsgAssistantFailed);
    failed = true;
  } else if (!StartEngines()) {
    WriteMessage(kMsgStartFailed);
    WriteMessage(kMsgEnginesNotStarted);
    failed = true;
  } else if (!OpenStores()) {
    failed = true;
  }
  bool after_failed = false;
  if (first) {
    if (!HandleCommandLineFlags(failed)) failed = true;
    if (!AfterStartup(failed)) after_failed = failed = true;
  }
  if (!failed && !after_failed) {
    AuditProgram(app_, kRightProgramStart);
    // The automation gateway would read the link interface file here when
    // a link interface is enabled; without the automation server no link
    // interface is served, whatever the profile says, and nothing is read.
    StartThreads();
  }
  if (app_ && !app_->AreFileTypesRegistered()) app_->RegisterFileTypes(true);
  if (failed) return false;
  // The installation's secret is made at its first start, not when the
  // first secret is sealed.
  if (!kelo::crypto::InstallationSealKey()) WriteMessage(kMsgNoInstallationKey);
  WriteMessage(kMsgStarted);
  flags_ = (flags_ & ~kFirstStartPending) | kStarted;
  return true;
}

namespace {

CHinterland::ServerHandlerMaker& InstalledServerHandlerMaker() {
  static CHinterland::ServerHandlerMaker maker;
  return maker;
}

}  // namespace

void CHinterland::SetServerHandlerMaker(ServerHandlerMaker maker) { InstalledServerHandlerMaker() = std::move(maker); }

CPramixServerHandler* CHinterland::GetServerHandler(bool create) const {
  if (!server_handler_.handler && create && InstalledServerHandlerMaker())
    server_handler_ = InstalledServerHandlerMaker()(app_);
  return server_handler_.handler;
}

void CHinterland::StopServerHandler() {
  ServerHandlerSlot slot = std::exchange(server_handler_, ServerHandlerSlot{});
  if (slot.stop) slot.stop();
}

bool CHinterland::StartEngines() {
  bool failed = false;
  CComPtr<IEngines> host = app_ ? app_->GetEngines() : nullptr;
  if (host) {
    if (notice_) host->SetNoticeObject(notice_->GetDispatch());
    if (FAILED(host->BootUp())) failed = true;
  } else {
    failed = true;
  }
  if (!app_ || !app_->GetEngineDatabase()) {
    WriteMessage(kMsgNoDatabaseEngine);
    failed = true;
  }
  if (!app_ || !app_->GetEngineFileSystem()) {
    WriteMessage(kMsgNoFileSystemEngine);
    failed = true;
  }
  CComPtr<IEngineDevices> devices = app_ ? app_->GetEngineDevices() : nullptr;
  if (!devices) {
    WriteMessage(kMsgNoDevicesEngine);
    failed = true;
  } else {
    if (devices_sink_) {
      devices_sink_->Unadvise();
      devices_sink_->Close();
    }
    // No record is being made now: what a crash left of one is put right.
    RecoverInterruptedRecords();
    devices_sink_ = MakeComObject<CSinkDevices>(app_->Engines(), app_->Window(), app_->GetProductVersion(nullptr));
    devices_source_ = CComPtr<IUnknown>(devices.Get());
    devices_sink_->Advise(devices);
    // The devices engine boots once more with its sink connected.
    if (FAILED(devices->BootUp())) {
      WriteMessage(kMsgNoDevicesEngine);
      failed = true;
    }
  }
  if (CComPtr<IEngineSecurity> security = app_ ? app_->GetEngineSecurity() : nullptr) {
    if (security_sink_) security_sink_->Unadvise();
    security_sink_ = MakeComObject<CSinkSecurityGui>(app_->Window());
    security_source_ = CComPtr<IUnknown>(security.Get());
    security_sink_->Advise(security);
  }
  return !failed;
}

bool CHinterland::OpenStores() {
  CFileSystemHandler* files = CFileSystemHandler::GetInstance();
  // Without a data folder the ANSI code page can name, the profile has no
  // paths: the start stops, telling the user which folder.
  if (const std::string problem = UnheldDataFolderProblem(*files); !problem.empty()) {
    const CString text = kelo::corelib::AnsiPath(problem);
    WriteNotice(CNoticeContent(text, kNoticeLevel));
    if (IDialogProvider* dialogs = app_ ? app_->GetDialogProvider() : nullptr)
      dialogs->ShowMessageBox(text, MB_OK | MB_ICONWARNING);
    return false;
  }
  bool failed = false;
  const CString database_path = files->GetFileName(CFileSystemHandler::kindDatabase);
  CComPtr<IEngineDatabase> database = app_ ? app_->GetEngineDatabase() : nullptr;
  if (database && !database_path.IsEmpty() && SUCCEEDED(database->Open(CComVariant(database_path)))) {
    WriteMessage(kMsgDatabaseOpened);
  } else {
    WriteMessage(kMsgDatabaseNotOpened);
    failed = true;
  }
  WriteNotice(CNoticeContent(CString("(") + database_path + ")", kNoticeLevel));
  if (failed) return false;

  // The audit trail, the users and the data stock are reported when they
  // fail, but the start goes on without them.
  CComPtr<IEngineProtocol> protocol = app_->GetEngineProtocol();
  const CString protocol_path = files->GetFileName(CFileSystemHandler::kindProtocol);
  if (!protocol || protocol_path.IsEmpty() || FAILED(protocol->Open(CComVariant(protocol_path)))) {
    WriteMessage(kMsgAuditTrailNotOpened);
    // Why, where the engine said: a damaged file is named with what is
    // damaged in it.
    if (const CString reason = FailureReason(); !reason.IsEmpty()) WriteNotice(CNoticeContent(reason, kNoticeLevel));
  }

  CEngineUser users(app_->Engines());
  if (files->GetFileName(CFileSystemHandler::kindUsers).IsEmpty() || !users.OpenDefault()) {
    WriteMessage(kMsgUsersNotOpened);
  } else {
    users.SetVersion(app_->GetProductVersion(nullptr));
    if (ICommandBus* bus = app_->GetCommandBus()) bus->PostCommand(ID_CMD_LOAD_USER_SETTINGS);
  }

  // Without a data-stock engine there is nothing to open and nothing to
  // report. One whose file is new asks for the records folder while it
  // opens, to fill its table again.
  if (CComPtr<IEngineDataStock> stock = app_->GetEngineDataStock()) {
    const CString stock_path = files->GetFileName(CFileSystemHandler::kindDataStock);
    CComPtr<CSinkEngineMaintenance> folders = MakeComObject<CSinkEngineMaintenance>(app_->GetEngines().Get());
    const bool answering = folders->Advise(stock.Get());
    if (stock_path.IsEmpty() || FAILED(stock->Open(CComVariant(stock_path)))) WriteMessage(kMsgDataStockNotOpened);
    if (answering) folders->Unadvise();
  }
  return true;
}

bool CHinterland::HandleCommandLineFlags(bool) {
  if (!app_ || !app_->HasCmdLineFlag(kCmdLineResetTransfers)) return true;
  CComPtr<IEngineUser> users = app_->GetEngineUser();
  CComPtr<IEngineUser3> transfers_engine;
  if (users) users->QueryInterface(IEngineUser3::kIid, reinterpret_cast<void**>(&transfers_engine));
  CComPtr<IDispatch> transfers;
  if (transfers_engine && SUCCEEDED(transfers_engine->GetTransfers(&transfers)) && transfers) {
    const CKeloStorage list(transfers.Get());
    const CKeloStorage parent = list.GetParent();
    if (parent.IsValid() && parent.RemoveStorage(list)) users->Commit();
  }
  app_->DelCmdLineFlag(kCmdLineResetTransfers);
  return true;
}

void CHinterland::DisconnectSinks() {
  // A cycle that is being named while the sink lets go still ends in the
  // queue; after Close no cycle gets a record any more.
  if (devices_sink_) {
    devices_sink_->Unadvise();
    devices_sink_->Close();
  }
  if (security_sink_) security_sink_->Unadvise();
  security_sink_ = nullptr;
  devices_source_ = nullptr;
  security_source_ = nullptr;
}

void CHinterland::StartThreads() {
  if (!app_) return;
  constexpr int kDefaultPriority = -1;
  app_->GetSyncThread(true)->Start(kDefaultPriority);
  app_->GetImportThread(true)->Start(kDefaultPriority);
  app_->GetCacheThread(true)->Start(kDefaultPriority);
}

void CHinterland::StopThreads() {
  if (!app_) return;
  app_->GetSyncThread(true)->Stop();
  app_->GetImportThread(true)->Stop();
  app_->GetCacheThread(true)->Stop();
}

bool CHinterland::Shutdown() {
  StopThreads();
  StopServerHandler();
  AuditProgram(app_, kRightProgramEnd);
  if (app_)
    if (CComPtr<IEngineProtocol> protocol = app_->GetEngineProtocol()) protocol->Close();
  CComPtr<IEngines> host = app_ ? app_->GetEngines() : nullptr;
  if (!host) return false;
  DisconnectSinks();
  if (FAILED(host->ShutDown())) return false;
  flags_ &= ~kStarted;
  return true;
}

bool CHinterlandV71::BeforeStartup() {
  IDialogProvider* dialogs = app_ ? app_->GetDialogProvider() : nullptr;
  if (!dialogs) return false;
  if (!IsMaintenanceDue(app_->HasCmdLineFlag(kCmdLineMaintenance))) return true;
  const AssistantRun run = dialogs->RunAssistant(kAssistantModeBeforeStart, true);
  // Without an assistant in the program the start must not fail for good.
  if (!run.available) return true;
  if (!run.shown) return false;
  return !run.quit;
}

bool CHinterlandV71::AfterStartup(bool) {
  IDialogProvider* dialogs = app_ ? app_->GetDialogProvider() : nullptr;
  if (!dialogs) return true;
  if (app_->HasCmdLineFlag(kCmdLineNoCheckup)) return !quit_requested_;
  const AssistantRun run = dialogs->RunAssistant(kAssistantModeAfterStart, true);
  if (!run.shown) return true;
  quit_requested_ = (run.state & kAssistantQuitRequested) != 0 || run.quit ||
                    !app_->GetExecuteOnExitInstance().IsEmpty();
  return !quit_requested_;
}

void CHinterlandV71::RunAssistant() {
  if (IDialogProvider* dialogs = app_ ? app_->GetDialogProvider() : nullptr)
    dialogs->RunAssistant(kAssistantModeAfterStart, false);
}

}  // namespace kelo::app
