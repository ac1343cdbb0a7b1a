// CHostedControl: a view control of a view, created by class id through
// the view-control hosting and filling the view. When the control is not
// installed or cannot make its window, the view shows a line saying so in
// its place and every call on the control does nothing.
//
// GUI thread only; the view owns the windows through its children.
#pragma once

#include <string>

#include <wx/window.h>

#include "platform/ui/view_control.h"
#include "kits/dialog_kit/event_sink.h"

namespace kelo::views {

// The text shown in place of a control that could not be created.
inline constexpr UINT kStrControlNotCreated = 6510;

class CHostedControl {
 public:
  // Makes the control (or the line in its place) as the only content of
  // `view`, sized to it.
  bool Create(const std::string& clsid_text, wxWindow* view, int id);
  bool Create(REFCLSID clsid, wxWindow* view, int id);
  ~CHostedControl() { Destroy(); }
  // Hands the control's events of that interface to `handler` until the
  // control goes; false when the control has no such events.
  bool ConnectEvents(const IID& events, kelo::dialogs::CEventSink::Handler handler);
  // Lets the control go (its events, then its window).
  void Destroy();

  bool IsCreated() const { return host_.IsCreated(); }
  // The control's window, or the line in its place.
  wxWindow* GetWindow() const { return host_.IsCreated() ? host_.GetWindow() : placeholder_; }
  template <class I>
  CComPtr<I> Query() const {
    return host_.Query<I>();
  }

 private:
  bool Place(HRESULT created, wxWindow* view);

  kelo::ui::CViewControlHost host_;
  CComPtr<kelo::dialogs::CEventSink> sink_;
  wxWindow* placeholder_ = nullptr;
};

}  // namespace kelo::views
