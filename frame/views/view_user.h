// CViewUser: the user administration. Its sheet of pages (company, users,
// groups, audit trail, user settings) belongs to the dialogs and is not
// part of this program yet; until it is, the view says that the
// administration cannot be shown and lets its window close.
//
// GUI thread only.
#pragma once

#include "frame/views/document.h"

class wxStaticText;

namespace kelo::views {

inline constexpr UINT kStrUserAdministrationMissing = 1100;

class CViewUser : public CView {
 public:
  CViewUser(wxWindow* parent, CDocument& document);
  void OnUpdate() override;
  bool OnCommand(UINT command) override;
  // Printing and the PDF are of the users page, which is not shown.
  std::optional<bool> GetCommandState(UINT command) override;
  // Asked by the document before the window closes.
  virtual bool CanClose() const { return true; }
  // The page kind the document last asked for.
  int GetShownPage() const { return shown_page_; }

 private:
  void ShowPreselectedPage();

  int shown_page_ = -1;
  IUnknown* bound_ = nullptr;
};

}  // namespace kelo::views
