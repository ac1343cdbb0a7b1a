#include "frame/views/view_settings.h"

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "contracts/view_ids.h"
#include "contracts/view_interfaces.h"
#include "frame/app/kelo_storage_compare_device.h"
#include "frame/app/profile_settings.h"
#include "frame/views/view_validator.h"

namespace kelo::views {
namespace {

constexpr ULONG kModeSettings = 7;
constexpr ULONG kCommitDeviceDatabase = 2;

}  // namespace

CViewSettings::CViewSettings(wxWindow* parent, CDocument& document) : CView(parent, document) {
  control_.Create(CLSID_ComGuiPropertyView, this, kIdSettingsView);
}

CViewSettings::~CViewSettings() { AuditOnClose(); }

bool CViewSettings::IsReadOnly() const {
  CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>();
  ULONG mode = pvmReadOnly;
  if (view) view->GetMode(&mode);
  return (mode & pvmReadOnly) != 0;
}

void CViewSettings::OnUpdate() {
  const CKeloStorage& storage = GetDocument().GetStorage();
  CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>();
  if (!storage.IsValid() || !view) return;
  view->SetMode(kModeSettings);
  ULONG mode = kModeSettings;
  view->GetMode(&mode);
  const bool editable = GetDocument().GetHost().IsRightEnabled(kDeviceObjectName, kRightModify, false);
  const ULONG wanted = editable ? (mode & ~ULONG{pvmReadOnly}) : (mode | pvmReadOnly);
  if (wanted != mode) {
    view->SetMode(wanted);
    if (editable) TakeSnapshot();
  }
  view->SetStorage(storage.GetDispatch());
}

void CViewSettings::TakeSnapshot() {
  const CKeloStorage& storage = GetDocument().GetStorage();
  if (snapshot_.IsValid() || !storage.IsValid()) return;
  CKeloStorage snapshot = CKeloStorage::CreateTemporary(1);
  if (!snapshot.IsValid() || !snapshot.AddCopyOf(storage, true)) return;
  snapshot_ = snapshot;
}

void CViewSettings::AuditOnClose() {
  if (audited_) return;
  audited_ = true;
  if (CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>()) view->SetStorage(nullptr);
  const CKeloStorage& storage = GetDocument().GetStorage();
  if (!snapshot_.IsValid() || !storage.IsValid()) return;
  const CKeloStorage copy = snapshot_.GetStorage(storage.GetName());
  kelo::app::CKeloStorageCompareDevice differences;
  if (copy.IsValid() && copy.Compare(storage, &differences) && differences.GetDifferences() == 0) return;
  IViewHost& host = GetDocument().GetHost();
  CComPtr<IEngineProtocol> protocol = host.GetEngineProtocol();
  if (protocol && host.IsAuditEnabled(kDeviceObjectName, kRightModify)) {
    CComVariant current;
    current.vt = VT_DISPATCH;
    current.pdispVal = storage.GetDispatch();
    current.pdispVal->AddRef();
    CComVariant old;
    old.vt = VT_DISPATCH;
    old.pdispVal = (copy.IsValid() ? copy : snapshot_).GetDispatch();
    old.pdispVal->AddRef();
    CComPtr<IDispatch> session = host.GetUserSession();
    CComBSTR object(kDeviceObjectName);
    protocol->Add(session.Get(), object, kRightModify, current, old, nullptr);
  }
  if ((kelo::app::CProfileSettings::GetCommitPolicy() & kCommitDeviceDatabase) != 0)
    if (CComPtr<IEngineDatabase> database = host.GetEngineDatabase()) database->Commit();
}

bool CViewSettings::OnCommand(UINT command) {
  CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>();
  switch (command) {
    case ID_CMD_START_TRACKING:
      if (view) view->StartTracking();
      return true;
    case ID_CMD_SETTINGS_EDIT:
      // The control becomes editable at the next update.
      if (GetDocument().GetHost().IsRightEnabled(kDeviceObjectName, kRightModify, true)) OnUpdate();
      return true;
    default:
      return false;
  }
}

std::optional<bool> CViewSettings::GetCommandState(UINT command) {
  switch (command) {
    case ID_CMD_START_TRACKING:
      return true;
    case ID_CMD_SETTINGS_EDIT:
      return IsReadOnly();
    default:
      return std::nullopt;
  }
}

}  // namespace kelo::views
