// The main window as the device window's host: engines, the session and
// its rights, the companions and the device context menu.
#include "platform/text/code_page.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/companions/kelo_assign.h"
#include "frame/automation/server_handler.h"
#include "frame/dialogs/surveillance_mode.h"
#include "programs/kelo/window/main_frame.h"

namespace kelo::frame {

using kelo::devices_engine::IEngineDevices;
using kelo::corelib::CKeloStorage;

using kelo::protocol::IEngineProtocol;
namespace {

std::u16string Wide(LPCSTR text) { return kelo::text::Utf8ToUtf16(text ? text : ""); }

}  // namespace

CComPtr<IEngineDevices> CMainFrame::GetEngineDevices() {
  return app_.GetEngineDevices();
}

CComPtr<IEngineProtocol> CMainFrame::GetEngineProtocol() {
  return app_.GetEngineProtocol();
}

CComPtr<IDispatch> CMainFrame::GetUserSession() {
  return CComPtr<IDispatch>(app_.GetUserSession());
}

bool CMainFrame::IsRightEnabled(LPCSTR object_name, ULONG rights, bool ask) {
  const std::u16string object = Wide(object_name);
  return app_.IsRightEnabled(reinterpret_cast<LPCWSTR>(object.c_str()), rights, ask);
}

bool CMainFrame::IsAuditEnabled(LPCSTR object_name, ULONG right) {
  const std::u16string object = Wide(object_name);
  return app_.IsAuditEnabled(reinterpret_cast<LPCWSTR>(object.c_str()), right);
}

CString CMainFrame::GetDocumentName(const CKeloStorage& storage) {
  return kelo::app::CFileSystemHandler::GetInstance()->GetRecordFileName(storage, false, 0);
}

kelo::dialogs::IFrameDocument* CMainFrame::CreateDocument(int template_id, const CString& name, bool* existed) {
  if (existed) *existed = false;
  if (template_id <= 0) return nullptr;
  return documents_->CreateDocument(static_cast<UINT>(template_id), name, existed);
}

CKeloStorage CMainFrame::GetUsersStorage() {
  return CKeloStorage(app_.GetUsers().Get());
}

bool CMainFrame::HasCompany() {
  const CKeloStorage users = GetUsersStorage();
  return users.IsValid() && users.GetChildCount() > 0;
}

// The assignment clients hear of a load through the controller, which
// must be installed for the hand-over to reach anyone.
bool CMainFrame::IsAssignAvailable() { return !kelo::app::CKeloAssign::GetControllerPath().empty(); }

bool CMainFrame::IsSurveillance() { return kelo::dialogs::IsSurveillanceMode(app_.Engines()); }

bool CMainFrame::IsDeviceLoadEnabled() { return kelo::app::CProfileSettings::GetDeviceLoad(); }

void CMainFrame::HandOverToAssign(const std::vector<CKeloStorage>& devices) {
  for (const CKeloStorage& device : devices) kelo::app::CKeloAssign::RequestSetLoad(this, device);
}

CString CMainFrame::GetRegistryPath() {
  return app_.GetRegistryPath();
}

void CMainFrame::SetAlarmState(bool alarm) {
  if (kelo::app::CPramixServerHandler* hub = hinterland_ ? hinterland_->GetServerHandler(false) : nullptr)
    hub->NotifyAlarm(alarm);
  flash_ = alarm;
  if (!alarm) RequestUserAttention(0);
}

}  // namespace kelo::frame
