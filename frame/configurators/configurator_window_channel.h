// CConfiguratorWindowChannel: a notifier channel on a toolkit window. A
// text control takes the text as its value, any other window as its label
// (a proxy window passes it on). The window is watched, not owned: once
// the toolkit has destroyed it the channel is no longer alive.
#pragma once

#include <wx/window.h>
#include <wx/weakref.h>

#include "frame/app/sink_internet.h"
#include "frame/configurators/configurator_channel.h"

namespace kelo::configurators {

class CConfiguratorWindowChannel : public IConfiguratorChannel {
 public:
  explicit CConfiguratorWindowChannel(wxWindow* window) : window_(window) {}

  bool IsAlive() const override { return window_.get() != nullptr; }
  CString GetText() const override;
  void SetText(const CString& text) override;
  void ScrollToEnd() override;
  wxWindow* GetWindow() const override { return window_.get(); }
  kelo::app::IProgressWindow* GetProgressWindow() const override {
    return dynamic_cast<kelo::app::IProgressWindow*>(window_.get());
  }

 private:
  wxWeakRef<wxWindow> window_;
};

}  // namespace kelo::configurators
