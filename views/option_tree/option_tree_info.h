// COptionTreeInfo: the pane below the option tree's list that shows the
// selected row's label and description. Option bit 0 hides the title.
#pragma once

#include <wx/window.h>

#include <map>
#include <string>
#include <utility>

class wxDC;

namespace kelo::views::option_tree {

class COptionTree;

class COptionTreeInfo : public wxWindow {
 public:
  static constexpr unsigned kHideTitle = 0x1;
  static constexpr const char* kNoSelectionTitle = "No Item Selected";
  static constexpr const char* kNoSelectionText = "Select an item to see its description.";

  COptionTreeInfo(wxWindow* parent, COptionTree& tree);
  void SetOptions(unsigned options);
  unsigned GetOptions() const { return options_; }
  // What the pane shows now: title and text.
  std::pair<std::string, std::string> GetShownTexts() const;
  // The least height at which the pane, `width` wide, shows whole what it
  // shows for any row of the tree (and the placeholder), wrapped as it is
  // painted. Heights are kept per text until the width or the options
  // change, since the tree lays out again for every row it is given.
  int GetFittingHeight(int width);
  // The pane only shows: the keyboard stays with the rows, so that an
  // Enter typed after a click on it never reaches a dialog's default button.
  bool AcceptsFocus() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);
  int HeightOf(wxDC& dc, const std::string& title, const std::string& text, int width) const;

  COptionTree& tree_;
  unsigned options_ = 0;
  int fitted_width_ = -1;
  std::map<std::pair<std::string, std::string>, int> fitted_heights_;
};

}  // namespace kelo::views::option_tree
