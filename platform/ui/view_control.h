// View controls: components registered by class id (like every other
// component) whose objects answer their own automation interface and
// IViewControlWindow, through which a host has the control make its window
// as a child of a window of the host's.
//
// CViewControlHost is the host's side: it creates the component by class id,
// asks it for its window and keeps the component for as long as the window
// lives. A control that is not installed, or that cannot make its window, is
// a failure the host reports ("the control could not be created"), never a
// crash.
//
// GUI thread only.
#pragma once

#include <string>

#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

class wxWindow;

// Implemented by every view control.
struct IViewControlWindow : IUnknown {
  KELO_IID(0xE6AB3001, 0x70F1, 0x494F, 0x81, 0xE4, 0xAC, 0xF4, 0x42, 0x3F, 0xD8, 0x5B);
  using Base = IUnknown;

  // Creates the control's window as a child of `parent` with the window id
  // `id`; the parent owns and destroys it, and the window holds a reference
  // to the control until it is destroyed, so either may go first. A control
  // makes one window only: a second call answers E_UNEXPECTED. `window`
  // receives the new window.
  virtual HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) = 0;
  // The window made by CreateControlWindow, null before or after it lived.
  virtual wxWindow* GetControlWindow() = 0;
};

inline constexpr const IID& IID_IViewControlWindow = IViewControlWindow::kIid;

namespace kelo::ui {

class CViewControlHost {
 public:
  CViewControlHost() = default;
  CViewControlHost(const CViewControlHost&) = delete;
  CViewControlHost& operator=(const CViewControlHost&) = delete;
  // Releases the component; the window belongs to its parent.
  ~CViewControlHost();

  // Creates the control of that class with its window as a child of parent.
  // Fails (and holds nothing) when the class is not registered, the object
  // is no view control or its window cannot be made.
  HRESULT Create(REFCLSID clsid, wxWindow* parent, int id);
  // The same for a class id in its braced text form.
  HRESULT Create(const std::string& clsid_text, wxWindow* parent, int id);
  // Destroys the window (when it still lives) and releases the component.
  void Destroy();

  bool IsCreated() const { return control_ != nullptr; }
  // The control's window while it lives (its parent may have destroyed it).
  wxWindow* GetWindow() const;
  IUnknown* GetControl() const { return control_.Get(); }

  // The control's face `I`, null when it has none.
  template <class I>
  CComPtr<I> Query() const {
    CComPtr<I> face;
    if (control_) control_->QueryInterface(I::kIid, reinterpret_cast<void**>(&face));
    return face;
  }

 private:
  CComPtr<IUnknown> control_;
};

// True for a class text of the braced form "{xxxxxxxx-xxxx-...}".
bool IsClassIdText(const std::string& text);

}  // namespace kelo::ui
