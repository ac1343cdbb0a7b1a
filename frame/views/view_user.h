// CViewUser: the user administration, a view that hosts the user
// administration sheet (company, users, groups, audit trail, user
// settings) filling its client area. The sheet's pages follow the user
// engine's file once the document's users storage is bound; each page is
// read-only for a user without its edit right.
//
// The frame's commands go to the sheet first. Closing the window asks the
// sheet to save its pages (CanClose). The view owns the sheet window.
//
// GUI thread only.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/views/document.h"

namespace kelo::dialogs {
class CPropertySheetUserAdministration;
}

namespace kelo::views {

class CViewUser : public CView {
 public:
  CViewUser(wxWindow* parent, CDocument& document);
  void OnUpdate() override;
  bool OnCommand(UINT command) override;
  // Printing and the PDF are of the focused user's data sheet: enabled
  // only while the users page is the active one. There is no preview of it.
  std::optional<bool> GetCommandState(UINT command) override;
  // Asked by the document before the window closes: the sheet's answer
  // while it exists.
  virtual bool CanClose() const;
  // The page kind the document last asked for.
  int GetShownPage() const { return shown_page_; }
  kelo::dialogs::CPropertySheetUserAdministration* GetSheet() const { return sheet_; }

 private:
  void ShowPreselectedPage();
  // The focused user of the users page while that page is active.
  kelo::corelib::CKeloStorage FocusedUser() const;
  bool IsUsersPageActive() const;
  void SaveFocusedUserAsPdf();
  void PrintFocusedUser();

  kelo::dialogs::CPropertySheetUserAdministration* sheet_ = nullptr;  // a child window of the view
  int shown_page_ = -1;
  IUnknown* bound_ = nullptr;
};

}  // namespace kelo::views
