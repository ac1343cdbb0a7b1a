// CPropertySheetUserAdministration: the user administration inside the
// user view, a tabbed child window of the view with one page per part of
// the user file: company, users, groups, audit settings, user settings.
//
// The company page is always there. Which others are depends on the
// company certificate: none without one; the audit settings with one; all
// of them when the certificate was issued by another certificate than
// itself (UpdatePages). Pages are added once and never removed.
//
// The frame's commands go to the active page first, then to the sheet
// (the next and the previous page, round the end; the company wizard and
// the users wizard, which ask for a log-in with their rights when the
// session lacks them, see first_start_wizards.h). Ctrl+PgDn and Ctrl+PgUp
// turn the pages from anywhere inside the sheet, as the toolkit's tabs
// do; the context menu (right click, the menu key) offers the commands
// the active page enables now. The pages follow every change of the
// log-in: each is editable exactly while its user holds its edit right.
// Leaving a page asks it to save (OnKillActive), so a page with invalid
// entries can keep the focus. When the sheet goes, its pages let go of
// the user file and write their audit entries (the last page first), and
// the main window is told to log the user off. The sheet window owns its
// pages; the view owns the sheet window. GUI thread only.
#pragma once

#include <wx/notebook.h>

#include <memory>

#include "frame/dialogs/users/user_administration_ids.h"
#include "frame/dialogs/users/property_page_user_administration_base.h"

namespace kelo::dialogs {

class CPropertyPageUserAdministrationBase;
class CPropertyPageUserAdministrationCompany;

class CPropertySheetUserAdministration : public wxNotebook {
 public:
  // The pages work with `services`, which must outlive the sheet.
  CPropertySheetUserAdministration(wxWindow* view, const UserAdministrationServices& services);
  // The application's services, for the view, which is not handed them
  // yet.
  explicit CPropertySheetUserAdministration(wxWindow* view);
  ~CPropertySheetUserAdministration() override;

  void UpdatePages();
  // Bits of UserAdministrationPage_t: users 1, groups 2, audit settings 8,
  // user settings 16; a page that is there already is left as it is.
  void AddPages(UINT pages);
  // Unknown kinds and absent pages are ignored.
  void SelectPageByType(UINT kind);
  // Asks the company, users, groups and audit-settings pages in this order
  // whether they may close (saving them); the first refusal stops it.
  virtual bool SavePages();

  // False for a command neither the active page nor the sheet knows.
  bool RunCommand(int command);
  bool IsCommandEnabled(int command);

  // The page of that kind, none while it is not in the sheet.
  CPropertyPageUserAdministrationBase* GetPageOfKind(UINT kind) const;
  CPropertyPageUserAdministrationBase* GetActivePage() const;

 private:
  // Makes the page's window and adds it; a page that cannot be made is
  // deleted (false).
  bool Append(std::unique_ptr<CPropertyPageUserAdministrationBase> page);
  template <class Page>
  void AddOnce(CPropertyPageUserAdministrationBase*& slot);
  void OnPageChanging(wxBookCtrlEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void ShowCommandMenu();
  // Once the log-in changed, every page asks its rights anew.
  void FollowSession();
  // Activates the page at the index once the active one lets go.
  void MoveTo(int index);

  const UserAdministrationServices services_;
  // Owned by this window once added.
  CPropertyPageUserAdministrationCompany* company_ = nullptr;
  CPropertyPageUserAdministrationBase* users_ = nullptr;
  CPropertyPageUserAdministrationBase* groups_ = nullptr;
  CPropertyPageUserAdministrationBase* audit_ = nullptr;
  CPropertyPageUserAdministrationBase* settings_ = nullptr;
  CString session_user_;  // whose rights the pages last followed
};

}  // namespace kelo::dialogs
