/*
 * Hosts the user administration sheet in a view and ties it to the document's users storage. An
 * update binds each new storage object once, refreshes the sheet's pages and brings the page the
 * document asks for to the front. Printing and PDF export both start from the focused user of the
 * active users page, so they do nothing while another page is in front.
 */
#include "frame/views/view_user.h"

#include <wx/sizer.h>

#include "frame/app/outputs/export_pdf.h"
#include "frame/app_windows/outputs/printer_user.h"
#include "frame/dialogs/users/property_page_user_administration_users.h"
#include "frame/dialogs/users/property_sheet_user_administration.h"
#include "frame/dialogs/users/user_sheet_printing.h"
#include "frame/views/doc_user.h"
#include "frame/views/view_command_ids.h"
#include "platform/ui/child_window.h"

namespace kelo::views {

using kelo::corelib::CKeloStorage;

CViewUser::CViewUser(wxWindow* parent, CDocument& document) : CView(parent, document) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sheet_ = kelo::ui::MakeChildWindow<kelo::dialogs::CPropertySheetUserAdministration>(this);
  sizer->Add(sheet_, 1, wxEXPAND);
  SetSizer(sizer);
}

void CViewUser::OnUpdate() {
  const CKeloStorage& users = GetDocument().GetStorage();
  // The comparison is by object identity, so a repeated update for the same storage neither
  // refreshes the pages nor moves the user away from the page in use.
  if (!users.IsValid() || users.GetUnknown() == bound_) return;
  bound_ = users.GetUnknown();
  if (sheet_ && GetDocument().GetHost().GetEngineUser()) sheet_->UpdatePages();
  ShowPreselectedPage();
}

bool CViewUser::OnCommand(UINT command) {
  switch (command) {
    case ID_FILE_SAVE_AS_PDF:
      SaveFocusedUserAsPdf();
      return true;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
      PrintFocusedUser();
      return true;
    default:
      break;
  }
  // Print and PDF commands are taken above and never reach the sheet. A page change is handled
  // below only when the sheet declines it.
  if (sheet_ && sheet_->RunCommand(static_cast<int>(command))) return true;
  if (command != ID_CMD_PRESELECTED_PAGE_CHANGED) return false;
  // Before the first binding the command is only acknowledged; OnUpdate shows the wanted page once
  // the storage is there.
  if (bound_) ShowPreselectedPage();
  return true;
}

std::optional<bool> CViewUser::GetCommandState(UINT command) {
  switch (command) {
    case ID_FILE_SAVE_AS_PDF:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
      return IsUsersPageActive();
    case ID_FILE_PRINT_PREVIEW:
      return false;
    default:
      return std::nullopt;
  }
}

bool CViewUser::CanClose() const { return !sheet_ || sheet_->SavePages(); }

void CViewUser::ShowPreselectedPage() {
  auto* document = dynamic_cast<CDocUser*>(&GetDocument());
  if (!document) return;
  // Recorded before the sheet is consulted, so GetShownPage reports what the document asked for
  // even when the sheet has no page of that kind.
  shown_page_ = document->GetPreselectedPage();
  if (!sheet_) return;
  const auto* wanted = sheet_->GetPageOfKind(static_cast<UINT>(shown_page_));
  if (wanted && wanted != sheet_->GetActivePage()) sheet_->SelectPageByType(static_cast<UINT>(shown_page_));
}

bool CViewUser::IsUsersPageActive() const {
  return sheet_ && dynamic_cast<kelo::dialogs::CPropertyPageUserAdministrationUsers*>(sheet_->GetActivePage());
}

CKeloStorage CViewUser::FocusedUser() const {
  auto* users =
      sheet_ ? dynamic_cast<kelo::dialogs::CPropertyPageUserAdministrationUsers*>(sheet_->GetActivePage()) : nullptr;
  // Another active page makes the cast null and gives an empty storage, which the callers turn
  // away with IsValid.
  return users ? users->GetFocusedUser() : CKeloStorage();
}

void CViewUser::SaveFocusedUserAsPdf() {
  const CKeloStorage user = FocusedUser();
  if (!user.IsValid()) return;
  const CKeloStorage sheet = kelo::app::BuildEvidenceOfTraining(user);
  if (!sheet.IsValid()) return;
  kelo::app::CExportPdfStorage pdf(sheet, kelo::app::CExportPdfStorage::kModeUser);
  pdf.Execute(kelo::app::CExport::kInteractive | kelo::app::CExport::kNoLoginPrompt);
}

void CViewUser::PrintFocusedUser() {
  const CKeloStorage user = FocusedUser();
  if (!user.IsValid()) return;
  kelo::app::CPrinterUser printer(user);
  kelo::dialogs::PrintUserSheets(this, printer);
}

}  // namespace kelo::views
