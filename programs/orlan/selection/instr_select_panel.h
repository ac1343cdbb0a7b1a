// The pane from which users pick instruments: the instrument list with a
// search field and the buttons of the predefined filters, whose meaning is
// SelectionLogic's; the panel mirrors the logic's states on its controls
// after every click. The list is made by the factory the main window hands
// in (the program's instrument list); the panel keeps a view of it only.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>

#include "programs/orlan/selection/selection_logic.h"

class wxButton;
class wxChoice;
class wxSearchCtrl;
class wxToggleButton;

namespace kelo::orlan::selection {

struct SelectionListWindow {
  // A child of the panel, owned by it.
  wxWindow* window = nullptr;
  // The same list's queries; lives as long as the window.
  SelectionList* list = nullptr;
};

class InstrSelectPanel : public wxPanel {
 public:
  using ListFactory = std::function<SelectionListWindow(wxWindow* parent, int flags)>;

  InstrSelectPanel(wxWindow* parent, wxWindowID id, ListFactory make_list, const wxPoint& position = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

  void CreateControls(int flags);
  void UpdateControls(int flags);
  void ApplyFilter(int kind);

  // Null before CreateControls.
  SelectionLogic* logic() { return logic_.get(); }
  wxToggleButton& toggle(Command command);
  wxToggleButton& view_toggle(View view);
  wxButton& show_all() { return *show_all_; }
  wxButton& back() { return *back_; }
  wxButton& forward() { return *forward_; }
  wxChoice& choice() { return *choice_; }
  wxSearchCtrl& search_field() { return *search_field_; }

 private:
  wxToggleButton* MakeToggle(const char* label, Command command);
  void OnToggle(Command command);
  void OnViewToggle(View view);
  void Take();
  void Mirror();

  ListFactory make_list_;
  std::unique_ptr<SelectionLogic> logic_;
  wxSearchCtrl* search_field_ = nullptr;
  wxToggleButton* loads_ = nullptr;
  wxToggleButton* instruments_ = nullptr;
  wxButton* show_all_ = nullptr;
  wxToggleButton* toplevel_ = nullptr;
  wxToggleButton* single_parts_ = nullptr;
  wxToggleButton* sets_ = nullptr;
  wxToggleButton* free_ = nullptr;
  wxToggleButton* templates_ = nullptr;
  wxToggleButton* search_ = nullptr;
  wxButton* back_ = nullptr;
  wxButton* forward_ = nullptr;
  wxChoice* choice_ = nullptr;
  bool switched_ = false;
};

}  // namespace kelo::orlan::selection
