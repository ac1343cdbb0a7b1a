// CGuiFileListControl: the window of a record list option control in a
// dialog, made by its class id through the view-control hosting.
// CGuiFileListColumns, CGuiFileListFilter and CGuiFileListSorting name the
// three controls. A control that is not installed or cannot make its window
// leaves the wrapper empty: Query answers null and the dialog does nothing.
//
// GUI thread only; the parent window owns the control's window.
#pragma once

#include <wx/gdicmn.h>

#include "platform/ui/view_control.h"
#include "views/file_list/control/option_page_interfaces.h"

namespace kelo::dialogs {

class CGuiFileListControl {
 public:
  explicit CGuiFileListControl(REFCLSID clsid) : clsid_(clsid) {}

  // Makes the control's window as a child of `parent` at `rect`; false
  // when there is no such control.
  bool Create(wxWindow* parent, const wxRect& rect, int id);
  bool IsCreated() const { return host_.IsCreated(); }
  wxWindow* GetWindow() const { return host_.GetWindow(); }
  template <class I>
  CComPtr<I> Query() const {
    return host_.Query<I>();
  }

 private:
  CLSID clsid_;
  kelo::ui::CViewControlHost host_;
};

class CGuiFileListColumns : public CGuiFileListControl {
 public:
  CGuiFileListColumns();
};

class CGuiFileListFilter : public CGuiFileListControl {
 public:
  CGuiFileListFilter();
};

class CGuiFileListSorting : public CGuiFileListControl {
 public:
  CGuiFileListSorting();
};

}  // namespace kelo::dialogs
