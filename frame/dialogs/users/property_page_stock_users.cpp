/*
 * Extends the list page for users with buttons to print a user and to show a certificate, and with
 * further steps before a save. CanCommit validates the list first, then ensures a certificate for
 * the added and changed users, and last offers to print. Both extra commands work on the focused
 * user and apply the page's edits before they act.
 */
#include "frame/dialogs/users/property_page_stock_users.h"

#include "frame/app/kelo_app.h"
#include "frame/app/wrappers/engine_security.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/dialogs/users/dialog_user_print.h"
#include "frame/dialogs/users/user_certificate_check.h"
#include "frame/dialogs/users/user_sheet_printing.h"
#include "platform/ui/owner_window.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectUser;
using kelo::store::CKeloStoreUser;
using kelo::corelib::CKeloStorage;

namespace {

constexpr UINT kTextUsersTitle = 2640;
constexpr UINT kTextPrint = 4202;
constexpr UINT kTextCertificate = 4220;

CString UserName(const CKeloStorage& user) { return CKeloStoreUser(user).GetFullName(false); }

constexpr CPropertyPageStockList::ListKind kUsers{&CKeloStoreObjectUser::GetStorageName, &CKeloStoreUser::GetClassId,
                                                   &kelo::app::CEngineUser::GetUsers,
                                                   &kelo::app::CEngineUser::CreateUser, &UserName};

}  // namespace

CPropertyPageStockUsers::CPropertyPageStockUsers(const AuditServices& services)
    : CPropertyPageStockList(kUsers, kTextUsersTitle, services) {}

void CPropertyPageStockUsers::AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights) {
  for (ULONG right : {kRightAdd, kRightModify, kRightDelete}) rights.Add(CKeloStoreObjectUser::GetStorageName(), right);
}

void CPropertyPageStockUsers::FillButtons() {
  CPropertyPageStockList::FillButtons();
  if (IsWizardMode()) return;
  GetButtons().Add(kIdPrint, kTextPrint, false);
  GetButtons().Add(kIdCertificate, kTextCertificate, false);
}

void CPropertyPageStockUsers::UpdateButtons() {
  CPropertyPageStockList::UpdateButtons();
  if (IsWizardMode()) return;
  // Unlike New and Delete, these two buttons depend on a focused user alone, with no right or
  // engine operation asked.
  const bool focused = GetWorkingSet() && FindFocusedEntry().IsValid();
  GetButtons().SetEnabled(kIdPrint, focused);
  GetButtons().SetEnabled(kIdCertificate, focused);
}

void CPropertyPageStockUsers::OnControlCommand(int id, ControlNotification notification) {
  if (id == kIdCertificate && notification == ControlNotification::kClicked && !IsWizardMode()) {
    ShowFocusedCertificate();
    UpdateControlStates();
    return;
  }
  if (id == kIdPrint && notification == ControlNotification::kClicked && !IsWizardMode()) {
    PrintFocusedUser();
    UpdateControlStates();
    return;
  }
  // Other ids reach the base class, and so do print and certificate events that are not clicks or
  // come in wizard mode, which it ignores.
  CPropertyPageStockList::OnControlCommand(id, notification);
}

bool CPropertyPageStockUsers::ShowFocusedCertificate() {
  // The user is picked before the save, so whatever saving does to the focus cannot change whose
  // certificate is shown.
  const CKeloStorage user = FindFocusedEntry();
  if (!user.IsValid()) return false;
  // The viewer reads the saved user; whether that save succeeded does not
  // matter for it.
  static_cast<void>(OnApply());
  return kelo::app::CEngineSecurity(Services().engines)
      .DisplayCertificateUnderCompany(user, kelo::ui::OwnerWindowId(GetWindow()));
}

bool CPropertyPageStockUsers::PrintFocusedUser() {
  const CKeloStorage user = FindFocusedEntry();
  // Here a failed save does stop the command, unlike for the certificate, so a sheet is not
  // printed from edits that were refused.
  if (!user.IsValid() || !OnApply()) return false;
  kelo::app::CPrinterUser printer(user);
  return PrintUserSheets(GetWindow(), printer);
}

bool CPropertyPageStockUsers::CanCommit() {
  if (!CPropertyPageStockList::CanCommit()) return false;
  CUserFileWorkingSet* working_set = GetListWorkingSet();
  if (!working_set) return true;
  // One local list serves both steps, so the print offer covers the same changes that were
  // checked, even if ensuring certificates alters the users in between. Certificates come first
  // because a failure there ends the save before anything is offered for printing.
  const std::vector<CUserFileWorkingSet::Change> changes = working_set->GetChanges();
  if (!CheckCertificates(changes)) return false;
  return OfferPrint(changes);
}

bool CPropertyPageStockUsers::OfferPrint(const std::vector<CUserFileWorkingSet::Change>& changes) {
  if (changes.empty()) return true;
  CDialogUserPrint dialog;
  dialog.SetChanges(changes);
  // The dialog's result is ignored, so declining to print does not hold up the save. A list with
  // changes may still give the dialog no users, and then it is not opened.
  if (dialog.HasUsers()) dialog.DoModal(GetWindow());
  return true;
}

bool CPropertyPageStockUsers::CheckCertificates(const std::vector<CUserFileWorkingSet::Change>& changes) {
  // Removed users need no certificate. With A added, B removed and C changed, A is checked, B
  // skipped and C checked; if C fails, the save stops although A has already been dealt with.
  for (const CUserFileWorkingSet::Change& change : changes) {
    if (change.kind == CUserFileWorkingSet::kRemoved) continue;
    CString message;
    if (EnsureUserCertificate(change.entry, &message)) continue;
    if (!message.IsEmpty()) SetFooterMessage(message);
    return false;
  }
  return true;
}

}  // namespace kelo::dialogs
