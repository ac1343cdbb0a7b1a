/*
 * Fills a white panel with one label and uses the same UTF-8 text as the window's name, so the
 * pane can be recognised on screen and looked up by name.
 */
#include "programs/orlan/window/placeholder_panes.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/ui/child_window.h"

namespace kelo::orlan {

PlaceholderPane::PlaceholderPane(wxWindow* parent, const std::string& stands_for)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxString::FromUTF8(stands_for)) {
  SetBackgroundColour(*wxWHITE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(kelo::ui::MakeChildWindow<wxStaticText>(this, wxID_ANY, wxString::FromUTF8(stands_for)), 0, wxALL, 8);
  SetSizer(sizer);
}

}  // namespace kelo::orlan
