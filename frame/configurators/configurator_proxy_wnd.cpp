#include "frame/configurators/configurator_proxy_wnd.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/child_window.h"
#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::configurators {

CConfiguratorProxyWnd* CConfiguratorProxyWnd::Create(wxWindow* status, wxWindow* forward_target) {
  if (status == nullptr) return nullptr;
  wxWindow* parent = status->GetParent() != nullptr ? status->GetParent() : status;
  return kelo::ui::MakeChildWindow<CConfiguratorProxyWnd>(parent, status, forward_target);
}

CConfiguratorProxyWnd::CConfiguratorProxyWnd(wxWindow* parent, wxWindow* status, wxWindow* forward_target)
    : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(0, 0), 0, kWindowName),
      status_(status),
      forward_target_(forward_target) {
  Hide();
  Disable();
}

void CConfiguratorProxyWnd::SetLabel(const wxString& label) {
  for (wxWindow* window : {status_.get(), forward_target_.get()})
    if (window != nullptr && window != this) window->SetLabel(label);
  text_ = kelo::dialogs::FromWx(label);
}

wxString CConfiguratorProxyWnd::GetLabel() const { return kelo::dialogs::ToWx(text_); }

std::size_t CConfiguratorProxyWnd::GetText(char* buffer, std::size_t size) const {
  if (buffer == nullptr || size == 0) return 0;
  const std::size_t copied = std::min(GetTextLength(), size - 1);
  std::memcpy(buffer, text_.GetString(), copied);
  buffer[copied] = '\0';
  return copied;
}

}  // namespace kelo::configurators
