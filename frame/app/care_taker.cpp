#include "frame/app/care_taker.h"

#include <sys/stat.h>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/com/class_factory.h"
#include "platform/corelib/system/file_helpers.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/command_bus.h"
#include "frame/app/kelo_notification.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"

namespace kelo::app {

using kelo::corelib::CNotice;
using kelo::corelib::CNoticeContentArray;
using kelo::engines::IEngine;
using kelo::engines::IEngines;
using kelo::engines::IKeloCareTaker;
using kelo::corelib::MakeManaged;

using kelo::database::IEngineDatabase;
namespace {

constexpr ULONG kNoticeLevel = 2;

CComPtr<IUnknown> EngineOf(IEngines* host, const char16_t* name) {
  if (host == nullptr) return nullptr;
  CComBSTR text(name);
  CComPtr<IDispatch> engine;
  if (FAILED(host->GetEngine(text, &engine)) || !engine) return nullptr;
  return CComPtr<IUnknown>(engine.Get());
}

template <class I>
CComPtr<I> As(IUnknown* object) {
  CComPtr<I> face;
  if (object) object->QueryInterface(I::kIid, reinterpret_cast<void**>(&face));
  return face;
}

// Whether a file exists and the installation is newer than its last change.
bool InstalledAfter(const COleDateTime& installed, const CString& path) {
  struct stat st {};
  if (path.IsEmpty() || ::stat(kelo::corelib::NativePath(path).c_str(), &st) != 0) return false;
  return installed > COleDateTime(static_cast<std::time_t>(st.st_mtime));
}

}  // namespace

CCareTaker::CCareTaker(const CEngineServices& engines, const CWindowSide& window)
    : engines_(engines), window_(window), notices_(MakeManaged<CNoticeContentArray>()) {}

CCareTaker::CCareTaker(const CEngineServices& engines, const CWindowSide& window, CNoticeContentArray* notices)
    : engines_(engines), window_(window), notices_(notices) {}

void CCareTaker::BindNotice(IUnknown* target) { notice_ = MakeManaged<CNotice>(target, kNoticeLevel); }

CComPtr<IDispatch> CCareTaker::GetNoticeDispatch() const { return notice_ ? notice_->GetDispatch() : nullptr; }

void CCareTaker::WriteMessage(UINT id) const {
  if (notice_) notice_->WriteString(id, kNoticeLevel);
}

bool CCareTaker::RunJob(IUnknown* engine, LONG kind, CSinkEngine* sink) {
  CComPtr<IKeloCareTaker> care_taker = As<IKeloCareTaker>(engine);
  CComPtr<IEngine> contract = As<IEngine>(engine);
  if (!care_taker || !contract || sink == nullptr) return false;
  CComPtr<CKeloNotificationCareTaker> notification =
      MakeComObject<CKeloNotificationCareTaker>(notice_.Get(), notices_.Get());
  if (!notification || !sink->Advise(contract)) return false;
  CComVariant type(static_cast<int>(kind));
  CComVariant argument(0);
  CComVariant extra;
  CComVariant notice(static_cast<IUnknown*>(notification.Get()));
  CComVariant result;
  const HRESULT hr = care_taker->Run(type, argument, extra, notice, &result);
  sink->Unadvise();
  return hr != E_NOTIMPL;
}

bool CCareTakerCheckUp::CheckEngine(IEngines* host, const char16_t* name, ULONG bit, bool optional) {
  CComPtr<IUnknown> engine = EngineOf(host, name);
  if (!engine) return optional;
  CComPtr<CSinkEngineCheckUp> sink = MakeComObject<CSinkEngineCheckUp>(engines_);
  if (RunJob(engine, kelo::engines::kCareTakerCheckUp, sink)) return true;
  CComPtr<IEngine> contract = As<IEngine>(engine);
  if (!contract) return false;
  contract->SetNoticeObject(GetNoticeDispatch());
  CComPtr<CSinkEngineCheckUp> fallback = MakeComObject<CSinkEngineCheckUp>(engines_);
  if (fallback->Advise(contract)) {
    CComVariant result;
    contract->CheckUp(&result);
    fallback->Unadvise();
    if (result.vt == VT_BOOL && result.boolVal == VARIANT_FALSE) result_bits_ |= bit;
  }
  ICommandBus* bus = window_.GetCommandBus();
  if (CComPtr<IDispatch> view = bus ? bus->GetMessageView() : nullptr) contract->SetNoticeObject(view);
  return true;
}

bool CCareTakerCheckUp::Run() {
  WriteMessage(kMsgCheckUpBegins);
  CComPtr<IEngines> host = engines_.Host();
  if (!host) {
    WriteMessage(kMsgCheckUpEnds);
    return false;
  }
  bool fine = true;
  fine = CheckEngine(host, kelo::engines::kProgIdEngineDevices, kCheckUpDevices, false) && fine;
  fine = CheckEngine(host, kelo::engines::kProgIdEngineUser, kCheckUpUser, false) && fine;
  // No component provides the data stock; only an installed one is asked.
  fine = CheckEngine(host, kProgIdEngineDataStock, kCheckUpDataStock, true) && fine;
  fine = CheckEngine(host, kelo::engines::kProgIdEngineSecurity, kCheckUpSecurity, false) && fine;
  WriteMessage(kMsgCheckUpEnds);
  if (result_bits_ & kCheckUpSecurity) WriteMessage(kMsgSecurityCheckFailed);
  return fine;
}

bool CCareTakerMaintenance::MaintainEngine(IEngines* host, const char16_t* name, bool optional) {
  CComPtr<IUnknown> engine = EngineOf(host, name);
  if (!engine) return optional;
  CComPtr<CSinkEngineMaintenance> sink = MakeComObject<CSinkEngineMaintenance>(host);
  if (RunJob(engine, kelo::engines::kCareTakerMaintenance, sink)) return true;
  CComPtr<IEngine> contract = As<IEngine>(engine);
  CComPtr<CSinkEngineMaintenance> fallback = MakeComObject<CSinkEngineMaintenance>(host);
  if (!contract || !fallback->Advise(contract)) return false;
  const HRESULT hr = contract->Maintenance();
  fallback->Unadvise();
  return SUCCEEDED(hr);
}

bool CCareTakerMaintenance::MaintainEngines(IEngines* host) {
  if (host == nullptr) return false;
  host->SetNoticeObject(GetNoticeDispatch());
  WriteMessage(kMsgMaintenanceEnginesBoot);
  if (FAILED(host->BootUp())) return false;
  bool fine = false;
  CComPtr<IEngineDatabase> database = As<IEngineDatabase>(EngineOf(host, kelo::engines::kProgIdEngineDatabase));
  const CString path = CFileSystemHandler::GetInstance()->GetFileName(CFileSystemHandler::kindDatabase);
  if (database && !path.IsEmpty() && SUCCEEDED(database->Open(CComVariant(path)))) {
    fine = true;
    fine = MaintainEngine(host, kelo::engines::kProgIdEngineDevices, false) && fine;
    fine = MaintainEngine(host, kelo::engines::kProgIdEngineUser, false) && fine;
    fine = MaintainEngine(host, kelo::engines::kProgIdEngineSecurity, false) && fine;
    if (CProfileSettings::GetEnableCalendar())
      fine = MaintainEngine(host, kProgIdEngineDataStock, true) && fine;
  }
  return fine;
}

bool CCareTakerMaintenance::Run() {
  WriteMessage(kMsgMaintenanceBegins);
  ICommandBus* bus = window_.GetCommandBus();
  const bool stopped_frame = bus && bus->IsStarted();
  if (stopped_frame) bus->SendCommand(ID_CMD_INTERNAL_SHUTDOWN);
  bool fine = false;
  // The private host never serves the frame's files while the frame does.
  if (!(bus && bus->IsStarted())) {
    CComPtr<IEngines> host;
    if (SUCCEEDED(kelo::com::CreateInstance(kelo::engines::CLSID_ComEngines, host)) && host) {
      fine = MaintainEngines(host);
      host->ShutDown();
    }
  }
  if (stopped_frame) bus->SendCommand(ID_CMD_INTERNAL_STARTUP);
  WriteMessage(kMsgMaintenanceEnds);
  if (notice_) notice_->Write("\n", kNoticeLevel);
  return fine;
}

bool IsMaintenanceDue(bool asked) {
  if (asked) return true;
  const CString date = CProfileSettings::GetInstallationDate();
  if (date.IsEmpty() || date.GetLength() > 260) return false;
  CComVariant value(date);
  if (FAILED(value.ChangeType(VT_DATE))) return false;
  const COleDateTime installed(value.date);
  CFileSystemHandler* files = CFileSystemHandler::GetInstance();
  return InstalledAfter(installed, files->GetFileName(CFileSystemHandler::kindDatabase)) ||
         InstalledAfter(installed, files->GetFileName(CFileSystemHandler::kindUsers));
}

}  // namespace kelo::app
