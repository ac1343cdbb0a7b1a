#include "frame/dialogs/users/property_sheet_user_administration.h"

#include <memory>
#include <utility>

#include <wx/menu.h>

#include "frame/app/command_bus.h"
#include "frame/menus/dynamic_menu.h"
#include "frame/menus/wx_menu.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/users/company_serial.h"
#include "frame/dialogs/users/first_start_wizards.h"
#include "frame/dialogs/users/property_page_user_administration_audit.h"
#include "frame/dialogs/users/property_page_user_administration_company.h"
#include "frame/dialogs/users/property_page_user_administration_groups.h"
#include "frame/dialogs/users/property_page_user_administration_settings.h"
#include "frame/dialogs/users/property_page_user_administration_users.h"

namespace kelo::dialogs {

CPropertySheetUserAdministration::CPropertySheetUserAdministration(wxWindow* view)
    : CPropertySheetUserAdministration(view, ApplicationUserAdministrationServices()) {}

CPropertySheetUserAdministration::CPropertySheetUserAdministration(wxWindow* view,
                                                                   const UserAdministrationServices& services)
    : wxNotebook(view, wxID_ANY), services_(services) {
  auto company = std::make_unique<CPropertyPageUserAdministrationCompany>(services_);
  CPropertyPageUserAdministrationCompany* page = company.get();
  if (Append(std::move(company))) company_ = page;
  if (company_) company_->SetOnCertificateChanged([this] { UpdatePages(); });
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CPropertySheetUserAdministration::OnPageChanging, this);
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    if (!RunCommand(static_cast<int>(kelo::menus::ToCommandId(event.GetId())))) event.Skip();
  });
  // Also asked for the items of the context menu, by their window ids.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
    const int command = static_cast<int>(kelo::menus::ToCommandId(event.GetId()));
    if (!IsUserAdministrationCommand(command)) {
      event.Skip();
      return;
    }
    event.Enable(IsCommandEnabled(command));
  });
  Bind(wxEVT_CHAR_HOOK, &CPropertySheetUserAdministration::OnCharHook, this);
  Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowCommandMenu(); });
  // The log-in changes under the sheet (the edit request, a log-in for
  // another window, the idle log-off); it is looked at once the events
  // that may change it are handled.
  session_user_ = services_.audit.rights.GetUserNameA();
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    FollowSession();
    event.Skip();
  });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    if (wxWindow* page = GetCurrentPage()) {
      page->SetFocus();
      return;
    }
    event.Skip();
  });
}

CPropertySheetUserAdministration::~CPropertySheetUserAdministration() {
  // The pages go while their views still live: the last made first.
  for (CPropertyPageUserAdministrationBase* page :
       {settings_, audit_, groups_, users_, static_cast<CPropertyPageUserAdministrationBase*>(company_)})
    if (page) page->OnDestroyPage();
  // Closing the user administration ends the log-in it was opened with.
  if (kelo::app::ICommandBus* bus = services_.window.GetCommandBus()) bus->PostCommand(kelo::app::ID_FILE_LOGOUT);
}

bool CPropertySheetUserAdministration::Append(std::unique_ptr<CPropertyPageUserAdministrationBase> page) {
  if (page->Create(this) && AddPage(page.get(), ToWx(page->GetTitle()), GetPageCount() == 0)) {
    // This window owns its pages from here on.
    page.release();
    return true;
  }
  page->OnDestroyPage();
  // A page whose window exists goes with the window.
  if (page->GetParent()) page.release()->Destroy();
  return false;
}

template <class Page>
void CPropertySheetUserAdministration::AddOnce(CPropertyPageUserAdministrationBase*& slot) {
  if (slot) return;
  auto made = std::make_unique<Page>(services_);
  Page* page = made.get();
  if (Append(std::move(made))) slot = page;
}

void CPropertySheetUserAdministration::UpdatePages() {
  const CString serial = GetCompanySerial(false);
  if (serial.IsEmpty()) return;
  UINT pages = uapAudit;
  // A certificate the installation's issuer made, not the company itself.
  if (serial != GetCompanySerial(true)) pages |= uapUsers | uapGroups | uapSettings;
  AddPages(pages);
}

void CPropertySheetUserAdministration::AddPages(UINT pages) {
  if (pages & uapUsers) AddOnce<CPropertyPageUserAdministrationUsers>(users_);
  if (pages & uapGroups) AddOnce<CPropertyPageUserAdministrationGroups>(groups_);
  if (pages & uapAudit) AddOnce<CPropertyPageUserAdministrationAudit>(audit_);
  if (pages & uapSettings) AddOnce<CPropertyPageUserAdministrationSettings>(settings_);
  Layout();
}

CPropertyPageUserAdministrationBase* CPropertySheetUserAdministration::GetPageOfKind(UINT kind) const {
  switch (kind) {
    case uapCompany:
      return company_;
    case uapUsers:
      return users_;
    case uapGroups:
      return groups_;
    case uapAudit:
      return audit_;
    case uapSettings:
      return settings_;
    default:
      return nullptr;
  }
}

CPropertyPageUserAdministrationBase* CPropertySheetUserAdministration::GetActivePage() const {
  return dynamic_cast<CPropertyPageUserAdministrationBase*>(GetCurrentPage());
}

void CPropertySheetUserAdministration::SelectPageByType(UINT kind) {
  CPropertyPageUserAdministrationBase* page = GetPageOfKind(kind);
  const int index = page ? FindPage(page) : wxNOT_FOUND;
  if (index != wxNOT_FOUND && index != GetSelection()) MoveTo(index);
}

void CPropertySheetUserAdministration::MoveTo(int index) {
  // The page asks itself before it is left; the toolkit's own change event
  // is for the user's clicks on the tabs.
  CPropertyPageUserAdministrationBase* page = GetActivePage();
  if (page && !page->OnKillActive()) return;
  ChangeSelection(index);
}

bool CPropertySheetUserAdministration::SavePages() {
  for (CPropertyPageUserAdministrationBase* page :
       {static_cast<CPropertyPageUserAdministrationBase*>(company_), users_, groups_, audit_})
    if (page && !page->SaveChanges(true)) return false;
  // The audit and user settings have no save of their own: what they
  // changed reaches the user file with the others'.
  if (company_) company_->CommitUserFile();
  return true;
}

void CPropertySheetUserAdministration::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (event.GetModifiers() != wxMOD_CONTROL || (key != WXK_PAGEDOWN && key != WXK_PAGEUP)) {
    event.Skip();
    return;
  }
  // Taken before the focused control, which would scroll with the key.
  RunCommand(key == WXK_PAGEDOWN ? ID_CMD_PAGE_NEXT : ID_CMD_PAGE_PREVIOUS);
  if (wxWindow* page = GetCurrentPage()) page->SetFocus();
}

void CPropertySheetUserAdministration::ShowCommandMenu() {
  kelo::menus::Menu entries;
  kelo::menus::AppendMenuResource({kelo::menus::BundleMenus(), {}}, entries, kMenuPageCommands);
  kelo::menus::RemoveDisabledMenuItems(entries, [this](UINT id) { return IsCommandEnabled(static_cast<int>(id)); });
  if (entries.empty()) return;
  std::unique_ptr<wxMenu> menu(kelo::menus::ToMenu(entries));
  PopupMenu(menu.get());
}

void CPropertySheetUserAdministration::FollowSession() {
  const CString user = services_.audit.rights.GetUserNameA();
  if (user == session_user_) return;
  session_user_ = user;
  for (CPropertyPageUserAdministrationBase* page :
       {static_cast<CPropertyPageUserAdministrationBase*>(company_), users_, groups_, audit_, settings_})
    if (page) page->UpdateEditMode();
}

void CPropertySheetUserAdministration::OnPageChanging(wxBookCtrlEvent& event) {
  const int old_index = event.GetOldSelection();
  auto* page = old_index >= 0 ? dynamic_cast<CPropertyPageUserAdministrationBase*>(GetPage(old_index)) : nullptr;
  if (page && !page->OnKillActive()) event.Veto();
}

bool CPropertySheetUserAdministration::RunCommand(int command) {
  CPropertyPageUserAdministrationBase* page = GetActivePage();
  if (page && page->RunCommand(command)) return true;
  if (command == ID_CMD_WIZARD_COMPANY || command == ID_CMD_WIZARD_USERS) {
    // What the page shows may change under the wizard: it saves first.
    if (page && !page->OnKillActive()) return true;
    const bool ask_for_log_in = true;
    if (command == ID_CMD_WIZARD_COMPANY)
      RunCompanyWizard(this, services_.audit, services_.administration, ask_for_log_in);
    else
      RunUsersWizard(this, services_.audit, services_.administration, ask_for_log_in);
    UpdatePages();
    return true;
  }
  const int count = static_cast<int>(GetPageCount());
  if (command != ID_CMD_PAGE_NEXT && command != ID_CMD_PAGE_PREVIOUS) return false;
  if (count > 1) MoveTo((GetSelection() + (command == ID_CMD_PAGE_NEXT ? 1 : count - 1)) % count);
  return true;
}

bool CPropertySheetUserAdministration::IsCommandEnabled(int command) {
  if (command == ID_CMD_PAGE_NEXT || command == ID_CMD_PAGE_PREVIOUS) return GetPageCount() > 1;
  // The wizards ask for a log-in with their rights when they run.
  if (command == ID_CMD_WIZARD_COMPANY || command == ID_CMD_WIZARD_USERS) return true;
  CPropertyPageUserAdministrationBase* page = GetActivePage();
  return page && page->IsCommandEnabled(command);
}

}  // namespace kelo::dialogs
