// CPropertyPageBase: a page that hosts one child window filling it (the
// record sheet's chart, report and log pages). The subclass makes the
// hosted window in OnInitDialog and hands it over with SetHostedWindow;
// the page gives it its whole area and the focus. What the hosted window
// reports stays with the page.
#pragma once

#include "kits/dialog_kit/property_page.h"

namespace kelo::dialogs {

class CPropertyPageBase : public CPropertyPage {
 public:
  // A child of the page's window; not owned (the window's parent owns it).
  void SetHostedWindow(wxWindow* window);
  wxWindow* GetHostedWindow() const { return hosted_; }
  // True when the page's sheet sits in the main window's active view.
  bool IsInActiveView() const;

 protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;
  void OnDestroyWindow() override { hosted_ = nullptr; }

 private:
  void FitHosted();
  wxWindow* hosted_ = nullptr;
};

}  // namespace kelo::dialogs
