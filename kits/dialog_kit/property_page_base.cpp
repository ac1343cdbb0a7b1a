#include "kits/dialog_kit/property_page_base.h"

#include <wx/panel.h>

#include "kits/dialog_kit/dialog_services.h"
#include "kits/dialog_kit/property_sheet.h"

namespace kelo::dialogs {

wxWindow* CPropertyPageBase::CreatePageWindow(wxWindow* parent) {
  auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, GetPreferredSize());
  panel->SetBackgroundColour(*wxWHITE);
  panel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    FitHosted();
    event.Skip();
  });
  panel->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    if (hosted_) hosted_->SetFocus();
    event.Skip();
  });
  return panel;
}

void CPropertyPageBase::SetHostedWindow(wxWindow* window) {
  hosted_ = window;
  FitHosted();
}

void CPropertyPageBase::FitHosted() {
  if (hosted_ && GetWindow()) hosted_->SetSize(GetWindow()->GetClientSize());
}

bool CPropertyPageBase::IsInActiveView() const {
  IDialogServices* services = GetDialogServices();
  wxWindow* view = services ? services->GetActiveView() : nullptr;
  if (!view || !GetPropertySheet()) return false;
  for (wxWindow* window = GetPropertySheet(); window; window = window->GetParent()) {
    if (window == view) return true;
  }
  return false;
}

}  // namespace kelo::dialogs
