/*
 * Puts the instrument list, a search field and the filter controls on one pane and wires them to a
 * SelectionLogic. A click on a button or toggle takes three steps: Take copies the toggles into
 * the logic's states, the logic acts on them and on the list, and Mirror writes the resulting
 * states back to the controls. The choice skips Take, and typing goes straight to the logic's
 * search. CreateControls must run before the other methods, since they use the logic and the
 * controls it makes.
 */
#include "programs/orlan/selection/instr_select_panel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/tglbtn.h>
#include <wx/wrapsizer.h>

#include "platform/ui/child_window.h"
#include "platform/ui/translation.h"

namespace kelo::orlan::selection {
namespace {

const wxSize kButtonSize(100, 16);
constexpr int kChoiceWidth = 160;

// A row wraps when the pane is narrower than its buttons.
wxSizer* RowOf(std::initializer_list<wxWindow*> windows) {
  auto* row = new wxWrapSizer(wxHORIZONTAL);
  for (wxWindow* window : windows) row->Add(window, 0, wxALL, 1);
  return row;
}

}  // namespace

InstrSelectPanel::InstrSelectPanel(wxWindow* parent, wxWindowID id, ListFactory make_list, const wxPoint& position,
                                   const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"), make_list_(std::move(make_list)) {}

wxToggleButton* InstrSelectPanel::MakeToggle(const char* label, Command command) {
  auto* toggle = kelo::ui::MakeChildWindow<wxToggleButton>(this, wxID_ANY, kelo::ui::Tr(label), wxDefaultPosition,
                                                           kButtonSize);
  // The toggle has already flipped when the event arrives, so Take can read the new state from it.
  toggle->Bind(wxEVT_TOGGLEBUTTON, [this, command](wxCommandEvent&) { OnToggle(command); });
  return toggle;
}

void InstrSelectPanel::CreateControls(int flags) {
  const SelectionListWindow list = make_list_(this, flags);
  // The logic keeps a reference to the list, so the list is made first. As a member the logic is
  // gone before the base class destroys the list window.
  logic_ = std::make_unique<SelectionLogic>(*list.list);
  search_field_ = kelo::ui::MakeChildWindow<wxSearchCtrl>(this, wxID_ANY);
  search_field_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    logic_->SearchTextChanged(search_field_->GetValue().utf8_string());
  });
  loads_ = kelo::ui::MakeChildWindow<wxToggleButton>(this, wxID_ANY, _("Loads"), wxDefaultPosition, kButtonSize);
  instruments_ =
      kelo::ui::MakeChildWindow<wxToggleButton>(this, wxID_ANY, _("Instruments"), wxDefaultPosition, kButtonSize);
  loads_->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnViewToggle(View::kLoads); });
  instruments_->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnViewToggle(View::kInstruments); });
  show_all_ = kelo::ui::MakeChildWindow<wxButton>(this, wxID_ANY, _("show all"), wxDefaultPosition, kButtonSize);
  show_all_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnToggle(Command::kShowAll); });
  toplevel_ = MakeToggle("Toplevel", Command::kRefresh);
  single_parts_ = MakeToggle(" Single parts ", Command::kSingleParts);
  sets_ = MakeToggle("Sets", Command::kSets);
  free_ = MakeToggle("  free  ", Command::kFree);
  templates_ = MakeToggle(" Templates ", Command::kTemplates);
  search_ = MakeToggle("Search", Command::kSearch);
  back_ = kelo::ui::MakeChildWindow<wxButton>(this, wxID_ANY, "<<");
  forward_ = kelo::ui::MakeChildWindow<wxButton>(this, wxID_ANY, ">>");
  back_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnToggle(Command::kBack); });
  forward_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnToggle(Command::kForward); });
  wxArrayString choices;
  // The order is that of Choice, since the handler below casts the index to it: index 3, "Free
  // instruments", is Choice::kFreeInstruments.
  for (const char* label : {"All", "Single", "Container", "Free instruments", "Collective instruments"}) {
    choices.Add(kelo::ui::Tr(label));
  }
  choice_ = kelo::ui::MakeChildWindow<wxChoice>(this, wxID_ANY, wxDefaultPosition, wxSize(kChoiceWidth, -1), choices);
  choice_->SetSelection(0);
  choice_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    logic_->ChooseFilter(static_cast<Choice>(choice_->GetSelection()));
    Mirror();
  });

  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(list.window, 1, wxEXPAND);
  layout->Add(search_field_, 0, wxEXPAND | wxALL, 1);
  for (wxSizer* row : {RowOf({loads_, instruments_}), RowOf({show_all_}), RowOf({toplevel_, single_parts_, sets_}),
                       RowOf({free_, templates_}), RowOf({search_, back_, forward_, choice_})}) {
    layout->Add(row, 0, wxEXPAND);
  }
  SetSizer(layout);
  // Possible only now that the last control exists, as Mirror uses them all.
  Mirror();
  UpdateControls(flags);
}

void InstrSelectPanel::UpdateControls(int flags) {
  Take();
  logic_->UpdateControls(flags);
  switched_ = true;
  Mirror();
}

void InstrSelectPanel::ApplyFilter(int kind) {
  Take();
  logic_->ApplyFilter(kind);
  Mirror();
}

// Also serves the plain buttons. The logic may overrule the click: releasing a pressed Templates
// toggle arrives as false, HandleCommand sets it back to true, and Mirror presses it again.
void InstrSelectPanel::OnToggle(Command command) {
  Take();
  logic_->HandleCommand(command);
  Mirror();
}

void InstrSelectPanel::OnViewToggle(View view) {
  Take();
  logic_->SwitchView(view);
  switched_ = true;
  Mirror();
}

wxToggleButton& InstrSelectPanel::toggle(Command command) {
  switch (command) {
    case Command::kSingleParts: return *single_parts_;
    case Command::kSets: return *sets_;
    case Command::kFree: return *free_;
    case Command::kTemplates: return *templates_;
    case Command::kSearch: return *search_;
    // Toplevel is the toggle made with kRefresh; the commands without a toggle, such as kBack, end
    // here too.
    default: return *toplevel_;
  }
}

wxToggleButton& InstrSelectPanel::view_toggle(View view) { return view == View::kLoads ? *loads_ : *instruments_; }

// What the user's click changed, into the logic's states.
void InstrSelectPanel::Take() {
  // Reads only the toggles; the choice, the enabled arrows and the shown flags are decided by the
  // logic.
  SelectionControls& c = logic_->controls();
  c.loads = loads_->GetValue();
  c.instruments = instruments_->GetValue();
  c.toplevel = toplevel_->GetValue();
  c.single_parts = single_parts_->GetValue();
  c.sets = sets_->GetValue();
  c.free = free_->GetValue();
  c.templates = templates_->GetValue();
  c.search = search_->GetValue();
}

// SetValue and SetSelection send no events, so writing the states back does not run the handlers
// again.
void InstrSelectPanel::Mirror() {
  const SelectionControls& c = logic_->controls();
  loads_->SetValue(c.loads);
  instruments_->SetValue(c.instruments);
  toplevel_->SetValue(c.toplevel);
  // Hidden, but still written: after ">>" the logic has single_parts true, and the next Take would
  // reset it to false if the toggle did not hold it.
  single_parts_->SetValue(c.single_parts);
  sets_->SetValue(c.sets);
  free_->SetValue(c.free);
  templates_->SetValue(c.templates);
  search_->SetValue(c.search);
  loads_->Show(c.view_switches_shown);
  instruments_->Show(c.view_switches_shown);
  show_all_->Show(false);
  // The three filter toggles are set by the arrows, the choice and "show
  // all" only; Sets shows until the first view switch.
  toplevel_->Show(false);
  single_parts_->Show(false);
  sets_->Show(!switched_);
  free_->Show(c.free_shown);
  templates_->Show(switched_ ? c.templates_shown : true);
  search_field_->Show(c.search_shown);
  back_->Enable(c.back_enabled);
  forward_->Enable(c.forward_enabled);
  choice_->SetSelection(static_cast<int>(c.choice));
  // Showing or hiding a control does not move its neighbours; the sizers close the gaps here.
  Layout();
}

}  // namespace kelo::orlan::selection
