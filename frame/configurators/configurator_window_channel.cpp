#include "frame/configurators/configurator_window_channel.h"

#include <wx/textctrl.h>

#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::configurators {

using kelo::dialogs::FromWx;
using kelo::dialogs::ToWx;

CString CConfiguratorWindowChannel::GetText() const {
  wxWindow* window = window_.get();
  if (window == nullptr) return CString();
  if (auto* text = dynamic_cast<wxTextCtrl*>(window)) return FromWx(text->GetValue());
  return FromWx(window->GetLabel());
}

void CConfiguratorWindowChannel::SetText(const CString& value) {
  wxWindow* window = window_.get();
  if (window == nullptr) return;
  if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
    // ChangeValue: the program's own text is no edit of the user's.
    text->ChangeValue(ToWx(value));
    return;
  }
  window->SetLabel(ToWx(value));
}

void CConfiguratorWindowChannel::ScrollToEnd() {
  if (auto* text = dynamic_cast<wxTextCtrl*>(window_.get())) text->ShowPosition(text->GetLastPosition());
}

}  // namespace kelo::configurators
