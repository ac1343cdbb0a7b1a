/*
 * Builds a panel around the message view, lets the view fill it and passes the keyboard focus on
 * to it.
 */
#include "frame/dialogs/window_message.h"

#include <wx/sizer.h>

#include "platform/contracts/view_ids.h"
#include "platform/contracts/view_interfaces.h"
#include "kits/dialog_kit/dialog_services.h"
#include "kits/dialog_kit/window_helpers.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::dialogs {

using kelo::views::IGuiMessageView2;

bool CWindowMessage::Create(wxWindow* parent, wxWindowID id, const CString& log_file) {
  if (!wxPanel::Create(parent, id)) return false;
  // Still a success: the panel exists, just without a view or a focus handler.
  if (FAILED(view_.Create(this, kIdView))) return true;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(view_.GetWindow(), 1, wxEXPAND);
  SetSizer(sizer);
  view_.SetProperty(kelo::app::kDispIdBorderVisible, CComVariant(FALSE));
  if (CComPtr<IGuiMessageView2> view = view_.Query<IGuiMessageView2>()) {
    IProfile* profile = GetDialogProfile();
    // Without a profile, logging counts as on; an empty file name still prevents it.
    const bool logging = !profile || profile->GetProfileInt("Log", "Enabled", 1) != 0;
    if (logging && !log_file.IsEmpty()) view->SetLog(CComVariant(log_file.GetString()));
  }
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    wxWindow* window = view_.GetWindow();
    // Focus already inside the view stays where it is.
    if (window && !FocusIsInside(window)) window->SetFocus();
    event.Skip();
  });
  return true;
}

}  // namespace kelo::dialogs
