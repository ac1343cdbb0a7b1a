/*
 * Builds the release window from a ReleaseContext and keeps it in step with the main program. The
 * constructor lays out the process page and, where the device calls for them, the two load lists,
 * then binds the handlers and starts the link thread once there is something to receive its
 * events. Link events fill in the users and user fields or hand a release reply to the release
 * flow. Grid changes and newly added fields lead to CheckMandatoryFields, which sets the OK
 * button. While `scanning_` is set, the grid turns changes away and the focus goes back to the
 * scan field.
 */
#include "programs/releasedialog/window/release_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "kits/companion/exchange/label_job_server.h"
#include "programs/releasedialog/app/release_fields.h"
#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::release {
namespace {

using kelo::controller::CKeloData;

constexpr char kTitle[] = "Kelo Instruments Release";
// The category's internal name, kept apart from its translated label so that AddUserFields finds
// it whatever the language.
constexpr char kUserFieldsCategory[] = "UserFields";

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

// The label serves as the property's name too, so two rows must not share a label, in translation
// either.
wxPGProperty* ReadOnlyText(const wxString& label, const std::string& value) {
  auto* property = new wxStringProperty(label, label, Utf8(value));  // the grid owns its properties
  property->ChangeFlag(wxPG_PROP_READONLY, true);
  return property;
}

// Takes a name of its own, unlike ReadOnlyText: the release flow looks the two release choices up
// by name, which must not change with the language.
wxPGProperty* Choice(const wxString& label, const wxString& name, const wxArrayString& entries) {
  return new wxEnumProperty(label, name, entries);  // the grid owns its properties
}

}  // namespace

CReleaseDialog::CReleaseDialog(ReleaseContext context)
    : wxFrame(nullptr, wxID_ANY, _(kTitle), wxDefaultPosition, wxSize(900, 650)), context_(std::move(context)) {
  if (!context_.database) SetTitle(_(kTitle) + " - " + _("Database connection failed"));
  BuildWindow();
  // Where every answer of the main program puts it again (ShowInFront).
  CentreOnScreen();
  // Must stay the same condition as in BuildWindow. If it held here but not there, choice_list_
  // and load_list_ would still be null.
  if (context_.database && HasLoadLists(context_.device.device_class, context_.settings.release_instrument))
    InitLoadLists();
  link_ = std::make_unique<OrlanDcomHandler>(*this, context_.link_options);
  link_->LogInit(static_cast<int>(ReadDcomLogLevel()), "DCOM", "Release");
  Bind(wxEVT_XMLHOST_LINK, &CReleaseDialog::OnLinkEvent, this);
  Bind(wxEVT_CLOSE_WINDOW, &CReleaseDialog::OnCloseWindow, this);
  ok_->Bind(wxEVT_BUTTON, &CReleaseDialog::OnOk, this);
  // Started after the widgets exist and the handlers are bound, since the answers go straight into
  // users_ and grid_ and an event without a handler would be lost.
  link_->StartThread();
  // Up to here the lists' scanning callback answers false, whatever `scanning_` holds.
  built_ = true;
}

// The pulse and the link end before the windows they post to.
CReleaseDialog::~CReleaseDialog() {
  label_wait_.Stop();
  pulse_.reset();
  link_.reset();
}

void CReleaseDialog::BuildWindow() {
  SetBackgroundColour(*wxWHITE);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);  // sizers belong to their window
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(this, wxID_ANY, _(kTitle));
  heading->SetFont(heading->GetFont().Bold().Scaled(1.4f));
  left->Add(heading, 0, wxALL, 10);
  const bool lists = context_.database && HasLoadLists(context_.device.device_class, context_.settings.release_instrument);
  if (lists) BuildLoadLists(this, *left);
  else left->AddStretchSpacer(1);
  // The proportions are relative to their sum of 36: of a width of 900, 19 parts give the left
  // column about 475 and 17 parts give the notebook about 425.
  columns->Add(left, 19, wxEXPAND);
  notebook_ = new wxNotebook(this, kNotebookId);
  process_page_ = BuildProcessPage(notebook_);
  notebook_->AddPage(process_page_, Utf8(context_.job.GetValue("D4")), true);
  columns->Add(notebook_, 17, wxEXPAND | wxALL, 4);
  SetSizer(columns);
  page_holder_ = new wxPanel(this);
  page_holder_->Hide();
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CReleaseDialog::OnPageChanged, this, kNotebookId);
  Bind(wxEVT_SET_FOCUS, &CReleaseDialog::OnFocusToScan, this);
  Layout();
}

// Needs an open database, which PackRows gets by reference; BuildWindow checks for one before the
// call. Both lists share the one PackRows, so it has to be created before them.
void CReleaseDialog::BuildLoadLists(wxWindow* parent, wxSizer& column) {
  auto* splitter = new wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D);
  splitter->SetMinimumPaneSize(20);
  auto* choice_pane = new wxPanel(splitter);
  auto* load_pane = new wxPanel(splitter);
  pack_rows_ = std::make_unique<PackRows>(*context_.database, [](const std::string& line) {
    std::fprintf(stderr, "releasedialog: %s\n", line.c_str());
  });
  PackImages images;
  if (context_.images != nullptr)
    images = {context_.images->GetInstrumentImages(), context_.images->GetAlternateImages(),
              context_.images->GetCurrentImages()};
  choice_list_ = ui::MakeChildWindow<CPackTreeList>(choice_pane, *this, *pack_rows_,
                                                   PackListOptions{PackListOptions::Role::kChoice, true, true, 2}, images);
  load_list_ = ui::MakeChildWindow<CPackTreeList>(load_pane, *this, *pack_rows_,
                                                 PackListOptions{PackListOptions::Role::kLoad, false, false, 2}, images);
  load_list_->SetDragSource(choice_list_);
  // The lists get a callback and not a copy of the flag, so they see scanning go on and off
  // without being told.
  for (CPackTreeList* list : {choice_list_, load_list_}) list->SetScanning([this] { return built_ && scanning_; });
  choice_list_->SetRoot("  ", true);

  // The scan row spans both lists: a list's half is too narrow for it.
  filter_ = new wxChoice(parent, kFilterId);
  SetScanFilter(false);
  scan_field_ = new wxTextCtrl(parent, kScanFieldId, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER);
  scan_field_->SetBackgroundColour(wxColour("#f6ffff"));
  scan_field_->SetMinSize(wxSize(120, -1));
  scan_field_->Disable();
  scan_button_ = new wxButton(parent, kScanButtonId, _("Scan ON"));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(filter_, 0, wxRIGHT, 4);
  row->Add(scan_field_, 1, wxRIGHT, 4);
  row->Add(scan_button_, 0);
  auto* choice_sizer = new wxBoxSizer(wxVERTICAL);
  choice_sizer->Add(new wxStaticText(choice_pane, 5105, _("Choice")), 0, wxBOTTOM, 4);
  choice_sizer->Add(choice_list_, 1, wxEXPAND);
  choice_pane->SetSizer(choice_sizer);
  auto* load_sizer = new wxBoxSizer(wxVERTICAL);
  load_sizer->Add(new wxStaticText(load_pane, 5105, _("Assigned load")), 0, wxBOTTOM, 4);
  load_sizer->Add(load_list_, 1, wxEXPAND);
  load_pane->SetSizer(load_sizer);
  splitter->SplitVertically(choice_pane, load_pane);
  // Half of each resize goes to either side: a splitter 100 pixels wider makes each pane about 50
  // wider.
  splitter->SetSashGravity(0.5);

  // Command events climb from a control to its parents, so the frame can catch them here by
  // control id.
  Bind(wxEVT_CHOICE, &CReleaseDialog::OnFilterChoice, this, kFilterId);
  Bind(wxEVT_BUTTON, &CReleaseDialog::OnScanToggle, this, kScanButtonId);
  Bind(wxEVT_TEXT_ENTER, &CReleaseDialog::OnScanEnter, this, kScanFieldId);
  Bind(wxEVT_PACK_ACTION, &CReleaseDialog::OnPackAction, this);
  Bind(wxEVT_LOAD_ADD, &CReleaseDialog::OnLoadAdd, this);
  Bind(wxEVT_LOAD_REMOVE, &CReleaseDialog::OnLoadRemove, this);
  Bind(wxEVT_PACK_FOCUS, [this](wxCommandEvent&) { FocusScanField(); });
  Bind(wxEVT_SCAN_PULSE, &CReleaseDialog::OnScanPulse, this);
  // Focus events do not climb to the parent, so this handler has to sit on the control itself; the
  // frame's own binding would not see the filter's focus.
  filter_->Bind(wxEVT_SET_FOCUS, &CReleaseDialog::OnFocusToScan, this);
  column.Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  column.Add(splitter, 1, wxEXPAND | wxALL, 4);
}

// Besides the page this creates grid_, users_ and ok_. It must therefore run before the
// constructor binds OK and before a link event adds users or fields.
wxPanel* CReleaseDialog::BuildProcessPage(wxNotebook* notebook) {
  auto* page = new wxPanel(notebook);
  page->SetBackgroundColour(*wxWHITE);
  grid_ = new wxPropertyGrid(page, kGridId, wxDefaultPosition, wxDefaultSize,
                             wxPG_SPLITTER_AUTO_CENTER | wxBORDER_SIMPLE);
  // A change turned away is marked in its cell: the grid's own box would
  // pass by the dialog provider.
  grid_->SetValidationFailureBehavior(static_cast<wxPGVFBFlags>(wxPG_VFB_MARK_CELL | wxPG_VFB_BEEP));
  grid_->Append(new wxPropertyCategory(_("Information")));
  grid_->Append(ReadOnlyText(_("Device name"), context_.job.GetValue("D4")));
  grid_->Append(ReadOnlyText(_("Manufacturer number"), context_.job.GetValue("D10")));
  grid_->Append(ReadOnlyText(_("Cycle counter"), context_.job.GetValue("D12")));
  grid_->Append(new wxPropertyCategory(_("Process data")));
  grid_->Append(ReadOnlyText(_("State"), context_.job.GetValue("7")));
  grid_->Append(ReadOnlyText(_("Batch number"), context_.job.GetValue("8")));
  grid_->Append(ReadOnlyText(_("Program"), context_.job.GetValue("9")));
  // An empty result gets no row at all, whereas the rows above are shown even when their value is
  // empty.
  if (!context_.job.GetValue("10").empty())
    grid_->Append(new wxStringProperty(_("Result"), _("Result"), Utf8(context_.job.GetValue("10"))));
  grid_->Append(new wxPropertyCategory(_("User fields"), kUserFieldsCategory));
  grid_->Append(new wxPropertyCategory(_("Release")));
  wxArrayString evaluation, release;
  // The order of both lists carries meaning, because the release sends the position and not the
  // text: "Passed" is 1 and "Failed" is 2. Position 0, "unknown", counts as not filled in
  // CheckMandatoryFields, so it must stay first.
  for (const char* entry : {"unknown", "Passed", "Failed"}) evaluation.Add(kelo::ui::Tr(entry));
  for (const char* entry : {"unknown", "Yes", "No"}) release.Add(kelo::ui::Tr(entry));
  // Both names must match kEvaluationName and kReleaseName in the release flow. A property not
  // found there reads as position 0, so a mismatch would send "unknown" without any error.
  grid_->Append(Choice(_("Process evaluation"), "9:Prozessbeurteilung", evaluation));
  grid_->Append(Choice(_("Product release"), "9:Produktfreigabe", release));
  grid_->Bind(wxEVT_PG_SELECTED, &CReleaseDialog::OnGridEvent, this);
  grid_->Bind(wxEVT_PG_HIGHLIGHTED, &CReleaseDialog::OnGridEvent, this);
  grid_->Bind(wxEVT_PG_CHANGING, &CReleaseDialog::OnGridEvent, this);
  grid_->Bind(wxEVT_PG_CHANGED, &CReleaseDialog::OnGridEvent, this);
  // The frame gives the focus back to the grid it had last, also while the
  // grid's page is out of the notebook.
  grid_->Bind(wxEVT_SET_FOCUS, &CReleaseDialog::OnFocusToScan, this);

  users_ = new wxComboBox(page, wxID_ANY);
  ok_ = new wxButton(page, kOkId, _("OK"));
  // Off until a check has found every mandatory property filled.
  ok_->Disable();
  auto* cancel = new wxButton(page, kCancelId, _("Cancel"));
  cancel->Bind(wxEVT_BUTTON, &CReleaseDialog::OnCancel, this);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer(1);
  buttons->Add(cancel, 0, wxRIGHT, 6);
  buttons->Add(ok_, 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid_, 1, wxEXPAND | wxALL, 4);
  sizer->Add(users_, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 4);
  page->SetSizer(sizer);
  return page;
}

// Stops at the first mandatory property that is not filled, since `filled` is part of the loop
// condition. For a list, position 0 and the -1 of no selection both count as not filled, so its
// first entry never satisfies the rule; position 1 does. Other properties count as filled once
// their text is not empty.
void CReleaseDialog::CheckMandatoryFields() {
  bool filled = true;
  for (wxPropertyGridIterator it = grid_->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd() && filled; ++it) {
    const wxPGProperty* property = *it;
    if (!IsMandatoryName(property->GetName().utf8_string())) continue;
    if (dynamic_cast<const wxEnumProperty*>(property) != nullptr) filled = property->GetChoiceSelection() > 0;
    else filled = !property->GetValueAsString().empty();
  }
  ok_->Enable(filled);
}

void CReleaseDialog::OnGridEvent(wxPropertyGridEvent& event) {
  const wxEventType type = event.GetEventType();
  // A change already made passes even while scanning, so that OK follows the new value. A change
  // still under way is vetoed, while a selection has already happened and only loses the focus to
  // the scan field.
  if (scanning_ && type != wxEVT_PG_CHANGED) {
    if (type != wxEVT_PG_SELECTED) event.Veto();
    FocusScanField();
    return;
  }
  if (type == wxEVT_PG_CHANGING) {
    // The rule looks at the value the grid takes once the change is done.
    CallAfter([this] { CheckMandatoryFields(); });
    return;
  }
  CheckMandatoryFields();
}

void CReleaseDialog::AddUserFields(const std::vector<UserFieldRow>& fields) {
  wxPGProperty* category = grid_->GetProperty(kUserFieldsCategory);
  for (const UserFieldRow& field : fields) {
    // The flag becomes part of the name, which is how it reaches IsMandatoryName. With flag 1 the
    // first field is named "1:PropIDUserField1"; a second one with flag 0 is "0:PropIDUserField2".
    // The counter runs on over later calls, so names stay unique when more fields arrive.
    const std::string name = std::to_string(field.flag) + ":PropIDUserField" + std::to_string(++user_field_counter_);
    wxPGProperty* property = nullptr;
    // A field with choices becomes a list, one entry for each line; without choices it is free
    // text that starts empty.
    if (!field.choices.empty()) {
      wxArrayString entries;
      for (const std::string& line : ChoiceLines(field.choices)) entries.Add(Utf8(line));
      property = new wxEnumProperty(Utf8(field.label), Utf8(name), entries);  // the grid owns it
    } else {
      property = new wxStringProperty(Utf8(field.label), Utf8(name), wxString());  // the grid owns it
    }
    grid_->AppendIn(category, property);
    // Kept in order of arrival: SendRelease walks these names to read the values back from the
    // grid.
    user_field_names_.push_back(name);
  }
  // A new mandatory field may be empty, so an OK that was enabled before can have to go off again.
  CheckMandatoryFields();
}

void CReleaseDialog::OnLinkEvent(wxThreadEvent& event) {
  const std::string text = event.GetString().utf8_string();
  switch (static_cast<ReleaseEventCode>(event.GetInt())) {
    case ReleaseEventCode::kConnected:
      // Only asks; the users and fields come back as later events. User fields belong to a device,
      // so a job without DevKeloID asks for none.
      link_->RequestUserList();
      if (!context_.job.GetValue("DevKeloID").empty()) link_->RequestUserFields(context_.job.GetValue("DevKeloID"));
      break;
    case ReleaseEventCode::kUserChanged:
      AddUser(text);
      break;
    case ReleaseEventCode::kUserFields:
      AddUserFields(UserFieldRows(link_->GetUserFieldData(text)));
      break;
    case ReleaseEventCode::kReleaseChanged:
      OnReleaseReply(text);
      break;
    default:
      break;
  }
  // OnReleaseReply may have called Destroy. A top-level window is deleted later and not at once,
  // so the object can still be asked here, but it must not be brought to the front again.
  if (!IsBeingDeleted()) ShowInFront();
}

void CReleaseDialog::AddUser(const std::string& name) {
  const CKeloData entry = link_->GetEntry(name);
  // An entry without values adds no line to the list.
  if (entry.Count() == 0) return;
  const wxString shown = Utf8(UserListText(entry));
  const int index = users_->Append(shown);
  // Compared without regard to case and against the text as listed. That fits because the name
  // saved after a release is the text of this same box.
  if (!context_.settings.last_user.empty() && shown.IsSameAs(Utf8(context_.settings.last_user), false))
    users_->SetSelection(index);
}

// Goes through Close and not Destroy, so that OnCloseWindow can give back a marked load first.
void CReleaseDialog::OnCancel(wxCommandEvent& /*event*/) { Close(); }

}  // namespace kelo::release
