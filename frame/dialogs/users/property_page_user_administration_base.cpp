#include "frame/dialogs/users/property_page_user_administration_base.h"

#include <wx/notebook.h>
#include <wx/sizer.h>

#include "platform/contracts/class_identity.h"
#include "platform/contracts/view_ids.h"
#include "frame/configurators/auditors.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/dynamic_dialog_template_ext.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "platform/atl/ccombstr.h"
#include "platform/ui/message_box.h"
#include "frame/app/application_services.h"

namespace kelo::dialogs {

using kelo::storage::sofNoCreate;
using kelo::views::IGuiPropertyView2;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

// The right whose absence makes saving a no-op, on every page that saves.
constexpr ULONG kRightModify = 5;

}  // namespace

CPropertyPageUserAdministrationBase::~CPropertyPageUserAdministrationBase() {
  // A page the sheet did not tell still lets go of the user file.
  if (!destroyed_ && host_.IsCreated())
    if (CComPtr<IGuiPropertyView2> view = GetView()) view->SetStorage(nullptr);
}

bool CPropertyPageUserAdministrationBase::Create(wxWindow* sheet) {
  // A page has its template's size from the start, as a page made from a
  // dialog template has, until the sheet gives it its place. Made at the
  // toolkit's default size instead, the view's list and its scroll bar
  // would be laid out in a few pixels before the sheet first sizes them.
  const wxSize template_size = sheet->ConvertDialogToPixels(
      wxSize(CDynamicDialogTemplateExt::GetMetric(1), CDynamicDialogTemplateExt::GetMetric(2)));
  if (!wxPanel::Create(sheet, binding_.template_id, wxDefaultPosition, template_size)) return false;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  if (SUCCEEDED(host_.Create(std::string(kGuidText<kelo::views::CLSID_ComGuiPropertyView>.text), this,
                             kIdPropertyView)) &&
      host_.GetWindow())
    sizer->Add(host_.GetWindow(), 1, wxEXPAND);
  SetSizer(sizer);
  Layout();
  OnInitPage();
  return true;
}

void CPropertyPageUserAdministrationBase::OnInitPage() {
  CComPtr<IGuiPropertyView2> view = GetView();
  const CKeloStorage storage = GetEngineStorage();
  if (!view || !storage.IsValid()) return;
  view->SetMode(kViewListen | kViewReadOnly);
  UpdateEditMode();
  view->SetStorage(storage.GetDispatch());
  MarkSaved();
}

void CPropertyPageUserAdministrationBase::OnDestroyPage() {
  if (destroyed_) return;
  destroyed_ = true;
  if (CComPtr<IGuiPropertyView2> view = GetView()) view->SetStorage(nullptr);
  AuditChanges();
  OnPageDestroyed();
}

CString CPropertyPageUserAdministrationBase::GetTitle() const {
  return LoadUserAdministrationText(static_cast<UINT>(binding_.template_id));
}

CComPtr<IGuiPropertyView2> CPropertyPageUserAdministrationBase::GetView() const {
  return host_.IsCreated() ? host_.Query<IGuiPropertyView2>() : nullptr;
}

bool CPropertyPageUserAdministrationBase::IsReadOnly() const {
  CComPtr<IGuiPropertyView2> view = GetView();
  ULONG mode = kViewReadOnly;
  if (!view || FAILED(view->GetMode(&mode))) return true;
  return (mode & kViewReadOnly) != 0;
}

CKeloStorage CPropertyPageUserAdministrationBase::GetEngineStorage() const {
  kelo::app::CEngineUser users;
  CKeloStorage storage;
  if (!(users.*binding_.fetch)(storage)) return CKeloStorage();
  return storage;
}

bool CPropertyPageUserAdministrationBase::HoldsEditRight() const {
  return IsRightEnabled(GetObjectName(), binding_.edit_right, false) ||
         (binding_.fallback_right != 0 && IsRightEnabled(GetObjectName(), binding_.fallback_right, false));
}

void CPropertyPageUserAdministrationBase::UpdateEditMode() {
  CComPtr<IGuiPropertyView2> view = GetView();
  ULONG mode = 0;
  if (!view || FAILED(view->GetMode(&mode))) return;
  const ULONG wanted = HoldsEditRight() ? (mode & ~kViewReadOnly) : (mode | kViewReadOnly);
  if (wanted == mode) return;
  view->SetMode(wanted);
  if (!(wanted & kViewReadOnly)) TakeSnapshot();
}

namespace {

// A temporary root holding a copy of the storage as a child of its name;
// empty when it cannot be made.
CKeloStorage CopyOf(const CKeloStorage& storage) {
  if (!storage.IsValid()) return CKeloStorage();
  const CKeloStorage temporary = CKeloStorage::CreateTemporary(1);
  return temporary.IsValid() && temporary.AddCopyOf(storage, true) ? temporary : CKeloStorage();
}

}  // namespace

void CPropertyPageUserAdministrationBase::TakeSnapshot() {
  if (snapshot_.IsValid() || !IsAuditEnabled(GetObjectName(), binding_.audit_right)) return;
  PrepareSnapshot();
  snapshot_ = CopyOf(GetEngineStorage());
}

void CPropertyPageUserAdministrationBase::MarkSaved() { save_point_ = CopyOf(GetEngineStorage()); }

CKeloStorage CPropertyPageUserAdministrationBase::GetSnapshotCopy() const {
  const CKeloStorage storage = GetEngineStorage();
  if (!snapshot_.IsValid() || !storage.IsValid()) return CKeloStorage();
  return snapshot_.GetStorage(storage.GetName(), sofNoCreate);
}

void CPropertyPageUserAdministrationBase::AuditChanges() {
  const CKeloStorage old_state = GetSnapshotCopy();
  CManagedObjectPtr<configurators::CAuditor> auditor =
      configurators::MakeAuditorFor(GetObjectName(), false, services_.audit.engines, services_.audit.rights);
  // The audit trail refusing an entry does not stop the administration.
  if (auditor && old_state.IsValid()) static_cast<void>(auditor->AuditStorages(GetEngineStorage(), old_state));
}

bool CPropertyPageUserAdministrationBase::IsCommandEnabled(int command) {
  return command == ID_CMD_REQUEST_EDIT && IsReadOnly() && GetView();
}

bool CPropertyPageUserAdministrationBase::RunCommand(int command) {
  if (command != ID_CMD_REQUEST_EDIT) return false;
  if (IsCommandEnabled(command)) {
    // A user who holds the right may log in here; the page then follows
    // the new session as it follows every change of user.
    IsRightEnabled(GetObjectName(), binding_.edit_right, true);
    UpdateEditMode();
  }
  return true;
}

void CPropertyPageUserAdministrationBase::ActivateSelf() {
  auto* sheet = dynamic_cast<wxNotebook*>(GetParent());
  if (!sheet) return;
  const int index = sheet->FindPage(this);
  if (index != wxNOT_FOUND && index != sheet->GetSelection()) sheet->ChangeSelection(index);
}

CPropertyPageUserAdministrationBase::ViewCheck CPropertyPageUserAdministrationBase::CheckView(bool ask) {
  if (!IsRightEnabled(GetObjectName(), kRightModify, false)) return ViewCheck::kNoRight;
  CComPtr<IGuiPropertyView2> view = GetView();
  if (!view) return ViewCheck::kValid;
  // A pending edit the view could not take counts as an invalid entry.
  const bool committed = SUCCEEDED(view->Commit());
  ULONG colour = kelo::app::CProfileSettings::GetColorPropertyValidationFailed();
  VARIANT_BOOL valid = VARIANT_FALSE;
  if (committed && SUCCEEDED(view->Validate(&colour, &valid)) && valid == VARIANT_TRUE) return ViewCheck::kValid;
  ActivateSelf();
  const UINT buttons = ask ? kelo::ui::MB_OKCANCEL : kelo::ui::MB_OK;
  if (ShowMessage(LoadUserAdministrationText(kTextInvalidEntries), buttons) != kelo::ui::IDCANCEL)
    return ViewCheck::kStay;
  // Leaving without correcting: the values go back to those of the last
  // save, so nothing invalid can reach the user file.
  view->Revert();
  const CKeloStorage storage = GetEngineStorage();
  const CKeloStorage saved = save_point_.IsValid() && storage.IsValid()
                                 ? save_point_.GetStorage(storage.GetName(), sofNoCreate)
                                 : CKeloStorage();
  if (saved.IsValid()) {
    storage.Merge(saved, true, true, true);
    view->SetStorage(storage.GetDispatch());
  }
  return ViewCheck::kDiscarded;
}

void CPropertyPageUserAdministrationBase::CommitUserFile() {
  CComPtr<kelo::user::IEngineUser> users = services_.audit.engines.User();
  if (!users || SUCCEEDED(users->Commit())) return;
  ShowMessage(LoadUserAdministrationText(kTextNotWritten), kelo::ui::MB_OK | kelo::ui::MB_ICONWARNING);
}

int CPropertyPageUserAdministrationBase::ShowMessage(const CString& text, UINT type) {
  return kelo::ui::ShowMessageBox(this, std::string(ToWx(text).utf8_str()), std::string(ToWx(GetTitle()).utf8_str()),
                                  type);
}

UserAdministrationServices ApplicationUserAdministrationServices() {
  return {ApplicationAuditServices(), kelo::app::ApplicationWindowOrNone(), kelo::app::ApplicationAdministrationOrNone()};
}

bool CPropertyPageUserAdministrationBase::IsRightEnabled(LPCSTR object, ULONG right, bool ask) const {
  return services_.audit.rights.IsRightEnabled(CComBSTR(object), right, ask);
}

bool CPropertyPageUserAdministrationBase::IsAuditEnabled(LPCSTR object, ULONG right) const {
  return services_.audit.rights.IsAuditEnabled(CComBSTR(object), right);
}

void CPropertyPageUserAdministrationBase::PostToMainWindow(UINT command) const {
  if (kelo::app::ICommandBus* bus = services_.window.GetCommandBus()) bus->PostCommand(command);
}

}  // namespace kelo::dialogs
