// CConfiguratorProxyWnd: a hidden, disabled window that stands for a
// task's status text. A label set on it is passed on to the status control
// and then to the forward target, each while that window lives, and kept;
// reading it back copies no more than the caller's buffer holds.
//
// On the toolkit the window's text is its label: SetLabel is the setting
// of the text, GetLabel, GetTextLength and GetText its reading. A status
// control such as a static label can hold no child window on every
// toolkit port, so the proxy is made beside it, as a child of the status
// control's own parent, which owns it and destroys it with itself; nobody
// else holds it. GUI thread only.
#pragma once

#include <wx/window.h>
#include <wx/weakref.h>

#include <cstddef>

#include "platform/atl/cstring.h"

namespace kelo::configurators {

class CConfiguratorProxyWnd : public wxWindow {
 public:
  static constexpr char kWindowName[] = "CConfiguratorProxyWnd";

  // The proxy of `status` (null: none); `forward_target` may be null. Both
  // are watched, not owned. The answer is a view of the new window.
  static CConfiguratorProxyWnd* Create(wxWindow* status, wxWindow* forward_target);

  // For kelo::ui::MakeChildWindow; Create chooses the parent.
  CConfiguratorProxyWnd(wxWindow* parent, wxWindow* status, wxWindow* forward_target);

  void SetLabel(const wxString& label) override;
  wxString GetLabel() const override;

  // The kept text's length in bytes.
  std::size_t GetTextLength() const { return static_cast<std::size_t>(text_.GetLength()); }
  // Copies at most size - 1 bytes of the kept text and a terminating zero
  // into `buffer`; answers the bytes copied without the zero. A null
  // buffer or a size of 0 copies nothing and answers 0.
  std::size_t GetText(char* buffer, std::size_t size) const;

 private:
  wxWeakRef<wxWindow> status_;
  wxWeakRef<wxWindow> forward_target_;
  CString text_;
};

}  // namespace kelo::configurators
