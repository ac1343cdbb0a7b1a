// The hosting half of the window tests' fake view controls: the window a
// fake makes as the child of its host's window, which keeps the fake alive
// while it lives. A fake derives from HostedControl<Self> and gives
// MakeContent(parent) (its content window) and OnWindowGone().
#pragma once

#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/com/com_ptr.h"
#include "platform/ui/view_control.h"

namespace kelo::dialogs::test {

// The control's window: it keeps the control alive while it lives.
class ControlPanel : public wxPanel {
 public:
  ControlPanel(wxWindow* parent, int id, IUnknown* control) : wxPanel(parent, id), control_(control) {}
  void Fill(wxWindow* child) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(child, 1, wxEXPAND);
    SetSizer(sizer);
  }

 private:
  CComPtr<IUnknown> control_;
};

// The hosting half every fake shares.
template <class Self>
class HostedControl : public IViewControlWindow {
 public:
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override {
    if (!window) return E_POINTER;
    if (panel_) return E_UNEXPECTED;
    auto* self = static_cast<Self*>(this);
    panel_ = new ControlPanel(parent, id, self->GetUnknown());
    panel_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
      if (event.GetEventObject() == panel_) {
        static_cast<Self*>(this)->OnWindowGone();
        panel_ = nullptr;
      }
      event.Skip();
    });
    panel_->Fill(self->MakeContent(panel_));
    *window = panel_;
    return S_OK;
  }
  wxWindow* GetControlWindow() override { return panel_; }

 protected:
  ControlPanel* panel_ = nullptr;
};

}  // namespace kelo::dialogs::test
