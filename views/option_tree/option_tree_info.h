// COptionTreeInfo: the pane below the option tree's list that shows the
// selected row's label and description. Option bit 0 hides the title.
#pragma once

#include <wx/window.h>

namespace kelo::views::option_tree {

class COptionTree;

class COptionTreeInfo : public wxWindow {
 public:
  static constexpr unsigned kHideTitle = 0x1;
  static constexpr const char* kNoSelectionTitle = "No Item Selected";
  static constexpr const char* kNoSelectionText = "Select an item to see its description.";

  COptionTreeInfo(wxWindow* parent, COptionTree& tree);
  void SetOptions(unsigned options) { options_ = options; }
  unsigned GetOptions() const { return options_; }
  // What the pane shows now: title and text.
  std::pair<std::string, std::string> GetShownTexts() const;
  // The pane only shows: the keyboard stays with the rows, so that an
  // Enter typed after a click on it never reaches a dialog's default button.
  bool AcceptsFocus() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);

  COptionTree& tree_;
  unsigned options_ = 0;
};

}  // namespace kelo::views::option_tree
