// Stand-ins for the panes the instrument workflows fill: each holds the
// name of what it stands for and records what the main window asked of it,
// so that the views can be switched and checked before those panes exist.
#pragma once

#include <wx/panel.h>

#include <string>

namespace kelo::orlan {

class PlaceholderPane : public wxPanel {
 public:
  PlaceholderPane(wxWindow* parent, const std::string& stands_for);
};

}  // namespace kelo::orlan
