// The load half of the release window: the pack lists filled at start,
// the load packed before, the user's moves and the scan mode.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "programs/releasedialog/window/number_dialogs.h"
#include "programs/releasedialog/window/release_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::release {
namespace {

using kelo::ui::Tr;
using kelo::ui::TrUtf8;

// Moves instruments between the list of what can be packed and the list of what is packed, fed by
// the stored load, by events from the two lists and by scanned text. A single instrument leaves
// the offer when it enters the load, while a template stays offered and goes in by an asked
// quantity. InitLoadLists fills the offer before TakePackedLoad takes ids out of it. Scan mode
// swaps the process page for a gauge page and draws the focus to the scan field, with scanning_
// steering the handlers.
void TellError(wxWindow* parent, const std::string& text) {
  ui::ShowMessageBox(parent, text, TrUtf8("Error"), ui::MB_OK | ui::MB_ICONERROR);
}

}  // namespace

void CReleaseDialog::ShowDatabaseError(const std::string& message, const std::string& code,
                                       const kelo::sqlite::Outcome& outcome) {
  TellError(this, TrUtf8(message) + "\n" + code + std::to_string(outcome.primary()) + ":" + outcome.message);
}

// Needs an open database, since the pointer is dereferenced without a check. If the offered ids
// cannot be read, two boxes are shown and the packed load is left untaken.
void CReleaseDialog::InitLoadLists() {
  SetTitle(_("Kelo Instruments Release") + " - " + _("Database connected"));
  const int icon_set = ReadIconSet(*context_.database);
  choice_list_->SetIconSet(icon_set);
  load_list_->SetIconSet(icon_set);
  std::vector<long> offered;
  kelo::sqlite::Outcome failure;
  if (!OfferedInstruments(*context_.database, offered, failure)) {
    TellError(this, "EIL1: " + TrUtf8("Database Exception -> Error Code:") + std::to_string(failure.primary()) +
                        ":" + TrUtf8(" Error Message: ") + failure.message);
    TellError(this, TrUtf8("Error getting instrument sets"));
    return;
  }
  for (const long id : offered)
    if (!choice_list_->AddInstrument(id, failure)) break;
  TakePackedLoad();
}

// Several steps can fail in one run, so their failures are collected and told one by one before
// the lists change.
void CReleaseDialog::TakePackedLoad() {
  std::vector<LoadStepFailure> failures;
  // The qualified name reaches the free function; the bare name would find this member instead.
  packed_load_ = kelo::release::TakePackedLoad(*context_.database, context_.job.GetValue("DevKeloID"), failures);
  for (const LoadStepFailure& step : failures) ShowDatabaseError(step.message, step.code, step.outcome);
  if (packed_load_.unreadable) TellError(this, TrUtf8("Error parsing XML load data."));
  kelo::sqlite::Outcome failure;
  for (const long id : packed_load_.instruments) {
    // The id enters the load before it leaves the offer, so an id that cannot be added stays
    // offered.
    if (!load_list_->AddToLoad(id, failure)) break;
    choice_list_->RemoveInstrument(id);
  }
}

void CReleaseDialog::SetScanFilter(bool scanning) {
  filter_->Clear();
  if (scanning) {
    filter_->Append(kScanFilterText);
  } else {
    for (const char* entry : {"All", "Sets", "Single instruments"}) filter_->Append(Tr(entry));
  }
  // Selecting by code sends no choice event, so OnScanToggle filters the list itself.
  filter_->SetSelection(0);
}

void CReleaseDialog::OnFilterChoice(wxCommandEvent& /*event*/) {
  // The scan entry is a label, not a filter; choosing it leaves the list as it is.
  if (filter_->GetStringSelection() == kScanFilterText) return;
  const int selection = filter_->GetSelection();
  choice_list_->Filter(selection == wxNOT_FOUND ? 255 : selection);
}

// A cancelled box counts as 0, and AddToLoad then adds nothing.
long CReleaseDialog::AskQuantity() {
  const NumberRequest request{this, TrUtf8("Please indicate the quantity:"),
                              TrUtf8("Quantity of choosen instruments"), 1, 0, 100};
  return AskNumber(request).value_or(0);
}

// Adds one copy per round: id 4 with count 3 hands "4:" to the list three times. The first failure
// ends the loop, and copies already added stay.
void CReleaseDialog::AddToLoad(long id, long count) {
  kelo::sqlite::Outcome failure;
  const std::string text = std::to_string(id) + ":";
  for (long copy = 0; copy < count; ++copy)
    if (!load_list_->AddDroppedIds(text, failure)) return;
}

// The event carries the instrument id as its integer and the move as its string; an unknown string
// does nothing.
void CReleaseDialog::OnPackAction(wxCommandEvent& event) {
  const long id = event.GetInt();
  const wxString action = event.GetString();
  kelo::sqlite::Outcome failure;
  if (action == "DEL") {
    load_list_->RemoveInstrument(id);
    choice_list_->AddInstrument(id, failure);
  } else if (action == "DELTEMPLATE") {
    // A template can be in the load several times, so its id does not name one row: the selected
    // row is the one deleted.
    wxTreeListItems selected;
    if (load_list_->GetSelections(selected) > 0) load_list_->DeleteItem(selected.front());
  } else if (action == "ASSIGN") {
    choice_list_->RemoveInstrument(id);
    load_list_->AddToLoad(id, failure);
  } else if (action == "ASSIGNTEMPLATE") {
    wxTreeListItems selected;
    if (choice_list_->GetSelections(selected) > 0) AddToLoad(id, AskQuantity());
  }
}

void CReleaseDialog::OnLoadAdd(wxCommandEvent& event) {
  const long id = event.GetInt();
  if (event.GetString() == "TEMPLATE") {
    AddToLoad(id, AskQuantity());
  } else {
    AddToLoad(id, 1);
    choice_list_->RemoveInstrument(id);
  }
  FocusScanField();
}

void CReleaseDialog::OnLoadRemove(wxCommandEvent& event) {
  const long id = event.GetInt();
  load_list_->RemoveInstrument(id);
  kelo::sqlite::Outcome failure;
  // A template was not taken out of the offer on its way in, so putting it back would offer it
  // twice.
  if (event.GetString() != "TEMPLATE") choice_list_->AddInstrument(id, failure);
  FocusScanField();
}

wxPanel* CReleaseDialog::BuildScanPage(wxNotebook* notebook) {
  auto* page = new wxPanel(notebook);
  page->SetBackgroundColour(*wxWHITE);
  gauge_ = new wxGauge(page, wxID_ANY, 100, wxDefaultPosition, wxSize(200, -1), wxGA_HORIZONTAL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddStretchSpacer(1);
  sizer->Add(new wxStaticText(page, wxID_ANY, _("Scanning")), 0, wxALIGN_CENTER | wxALL, 8);
  sizer->Add(gauge_, 0, wxALIGN_CENTER | wxALL, 8);
  sizer->AddStretchSpacer(1);
  page->SetSizer(sizer);
  // Skip lets the page handle the click as usual; the focus then goes back to the scan field.
  const auto focus = [this](wxMouseEvent& event) {
    event.Skip();
    FocusScanField();
  };
  page->Bind(wxEVT_LEFT_DOWN, focus);
  page->Bind(wxEVT_RIGHT_DOWN, focus);
  page->Bind(wxEVT_LEFT_DCLICK, focus);
  return page;
}

void CReleaseDialog::OnScanToggle(wxCommandEvent& /*event*/) {
  if (!scanning_) {
    // What the grid's editor holds is entered while scan mode does not yet
    // turn the grid's changes away, and the editor goes: the toolkit would
    // give the focus back to it.
    grid_->CommitChangesFromEditor();
    grid_->UnfocusEditor();
  }
  scanning_ = !scanning_;
  SetScanFilter(scanning_);
  if (scanning_) {
    // RemovePage only detaches the page, so the grid and its values outlive scan mode; DeletePage
    // would destroy them.
    notebook_->RemovePage(notebook_->FindPage(process_page_));
    // Kept out of the notebook in a holder never shown, and disabled, so
    // that no window of it can take the focus meanwhile.
    process_page_->Disable();
    process_page_->Reparent(page_holder_);
    scan_page_ = BuildScanPage(notebook_);
    notebook_->InsertPage(0, scan_page_, _("Scanning"), true);
    choice_list_->Filter(0);
    scan_field_->Enable();
    scan_button_->SetLabel(_("Scan OFF"));
    if (!pulse_) {
      pulse_ = std::make_unique<CAnimQueue>(*this);
      // Without the thread the mode stays on, only the gauge stands still.
      if (!pulse_->Start()) pulse_.reset();
    }
    FocusScanField();
  } else {
    // The pulse source ends before the gauge it drives is destroyed.
    pulse_.reset();
    notebook_->DeletePage(notebook_->FindPage(scan_page_));
    // The page took its gauge along when it was deleted, so both pointers are cleared.
    scan_page_ = nullptr;
    gauge_ = nullptr;
    // The notebook must be the page's parent again before the page is inserted.
    process_page_->Reparent(notebook_);
    process_page_->Enable();
    notebook_->InsertPage(0, process_page_, wxString::FromUTF8(context_.job.GetValue("D4")), true);
    scan_field_->Disable();
    scan_button_->SetLabel(_("Scan ON"));
  }
  Layout();
}

void CReleaseDialog::OnScanPulse(wxThreadEvent& /*event*/) {
  // A pulse already queued can arrive after scan mode has ended, when there is no gauge.
  if (gauge_ != nullptr) gauge_->Pulse();
}

void CReleaseDialog::FocusScanField() {
  if (built_ && scanning_ && scan_field_ != nullptr) scan_field_->SetFocus();
}

void CReleaseDialog::OnFocusToScan(wxEvent& event) {
  event.Skip();
  // Deferred until the current event is done, as the toolkit may still be moving the focus.
  if (built_ && scanning_) CallAfter([this] { FocusScanField(); });
}

void CReleaseDialog::OnPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  // Page 0 is the scan page. SetSelection(0) below raises this event again, and this test ends
  // that second round.
  if (!built_ || !scanning_ || event.GetSelection() == 0) return;
  CallAfter([this] {
    notebook_->SetSelection(0);
    FocusScanField();
  });
}

// A label that parses gives its id directly; other text is looked up in the database as a scan id.
// The field is emptied first, ready for the next scan.
void CReleaseDialog::OnScanEnter(wxCommandEvent& /*event*/) {
  const std::string text = scan_field_->GetValue().utf8_string();
  scan_field_->Clear();
  if (const std::optional<ScannedLabel> label = ParseScannedLabel(text)) {
    if (label->by_quantity) {
      AddToLoad(label->id, AskQuantity());
    } else {
      AddToLoad(label->id, 1);
      choice_list_->RemoveInstrument(label->id);
    }
    return;
  }
  if (!context_.database) return;
  kelo::sqlite::Outcome failure;
  const std::optional<ScannedInstrument> found = FindScannedInstrument(*context_.database, text, failure);
  // A failed lookup is told in a box, whereas text that matches nothing is passed over silently.
  if (!failure.ok()) {
    TellError(this, TrUtf8("Database Exception -> Error Code:") + "\nESE1: " + std::to_string(failure.primary()) +
                        ":" + failure.message);
    return;
  }
  if (!found) return;
  if (found->is_template) {
    AddToLoad(found->id, AskQuantity());
  } else {
    AddToLoad(found->id, 1);
    choice_list_->RemoveInstrument(found->id);
  }
}

}  // namespace kelo::release
