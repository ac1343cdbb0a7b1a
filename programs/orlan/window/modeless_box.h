// A message box that blocks nothing: it stays on top and tells its parent
// (notice 804, the button's id) which button was pressed; without a parent
// it ends itself.
#pragma once

#include <wx/artprov.h>
#include <wx/dialog.h>

#include <string>
#include <vector>

namespace kelo::orlan {

inline constexpr int kNoticeBoxButton = 804;

// The art id of the box's icon: the last of question, exclamation,
// information and hand that the style names; information by default.
wxArtID ModelessBoxIcon(long style);
// The button ids in their order: Cancel, Yes, No, OK (OK when none).
std::vector<int> ModelessBoxButtons(long style);

class ModelessBox : public wxDialog {
 public:
  ModelessBox(wxWindow* parent, const std::string& caption, const std::string& message, long style);

 private:
  void OnButton(wxCommandEvent& event);
};

}  // namespace kelo::orlan
