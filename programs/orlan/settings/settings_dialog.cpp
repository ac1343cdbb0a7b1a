/*
 * Shows the registry values and the database settings on two notebook pages and stores them again
 * on Save. The constructor reads the registry once, hands the result to both page builders and
 * fills the property grid from the database if one is given. From then on a change only enables
 * the Save button; Save gathers the controls' contents, checks them and writes them. The rows in
 * shown_ and the grid's properties are matched by row name. Saving leaves the dialog open; closing
 * goes through Finish.
 */
#include "programs/orlan/settings/settings_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::orlan::settings {
namespace {

using kelo::ui::TrUtf8;

constexpr int kBannerId = 5105;
constexpr int kSettingsErrorLevel = 101;
constexpr char kColTypeAttribute[] = "ColType";
constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

// The control must already be a child of the given parent, which also becomes the label's parent.
// The label takes the spare width and the control keeps its own, so the controls line up on the
// right.
wxSizer* Row(wxWindow* parent, const wxString& label, wxWindow* control) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(kelo::ui::MakeChildWindow<wxStaticText>(parent, wxID_ANY, label), 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  row->Add(control, 0, wxALL, 3);
  return row;
}

}  // namespace

CSettingsDlg::CSettingsDlg(wxWindow* parent, wxWindowID id, const wxString& title, SettingsContext context,
                           const wxPoint& position, const wxSize& size)
    : wxDialog(parent, id, title, position, size, kDialogStyle, "dialog"), context_(std::move(context)) {
  const RegistrySettings stored = ReadRegistrySettings();
  auto* banner = kelo::ui::MakeChildWindow<wxPanel>(this, kBannerId, wxDefaultPosition, wxSize(383, 63));
  banner->SetBackgroundColour(*wxWHITE);
  notebook_ = kelo::ui::MakeChildWindow<wxNotebook>(this, kNotebookId);
  // The notebook has to exist by now, as both builders make their page a child of it. This one
  // also creates grid_, which is bound further down.
  BuildSystemPage(stored);
  BuildConnectionPage(stored);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(kelo::ui::MakeChildWindow<wxButton>(this, kCloseId, _("Close")), 0, wxALL, 3);
  buttons->Add(kelo::ui::MakeChildWindow<wxButton>(this, kCancelId, _("Cancel")), 0, wxALL, 3);
  save_ = kelo::ui::MakeChildWindow<wxButton>(this, kSaveId, _("Save"));
  save_->Disable();
  buttons->Add(save_, 0, wxALL, 3);
  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(banner, 0, wxEXPAND);
  layout->Add(notebook_, 1, wxEXPAND | wxALL, 5);
  layout->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
  SetSizer(layout);
  Layout();
  CentreOnParent();

  Bind(wxEVT_BUTTON, &CSettingsDlg::OnButton, this);
  // The title bar's close box ends the dialog with the same result as the Close button.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Finish(kClosedResult); });
  // Command events travel from a control up through its parents, so one binding on the dialog
  // serves the fields of both pages.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChanged(); });
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnChanged(); });
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnChanged(); });
  grid_->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent&) { OnChanged(); });
  // Set last, since OnChanged ignores events until then and filling the controls must not count as
  // an edit.
  built_ = true;
}

void CSettingsDlg::BuildSystemPage(const RegistrySettings& stored) {
  auto* page = kelo::ui::MakeChildWindow<wxPanel>(notebook_, wxID_ANY);
  grid_ = kelo::ui::MakeChildWindow<wxPropertyGrid>(page, kPropertyGridId, wxDefaultPosition, wxDefaultSize,
                                                    wxPG_SPLITTER_AUTO_CENTER | wxPG_DEFAULT_STYLE);
  BuildProperties();

  auto* expiry = new wxStaticBoxSizer(wxVERTICAL, page, _("Instrument expiration warning (in days)"));
  warning_days_ = kelo::ui::MakeChildWindow<wxTextCtrl>(expiry->GetStaticBox(), wxID_ANY, Utf8(stored.warning_days));
  warn_at_start_ = kelo::ui::MakeChildWindow<wxCheckBox>(expiry->GetStaticBox(), wxID_ANY, _("activate"));
  warn_at_start_->SetValue(stored.warn_at_start);
  expiry->Add(Row(expiry->GetStaticBox(), _("Warning time (in days)"), warning_days_), 0, wxEXPAND);
  expiry->Add(Row(expiry->GetStaticBox(), _("Warning at program start"), warn_at_start_), 0, wxEXPAND);

  auto* printers = new wxStaticBoxSizer(wxVERTICAL, page, _("Printer"));
  printer_ = kelo::ui::MakeChildWindow<wxChoice>(printers->GetStaticBox(), kPrinterListId);
  for (const std::string& name : context_.printers) printer_->Append(Utf8(name));
  // A stored printer that is gone stays chosen, so that Save keeps it.
  if (printer_->FindString(Utf8(stored.printer), true) == wxNOT_FOUND) printer_->Append(Utf8(stored.printer));
  printer_->SetStringSelection(Utf8(stored.printer));
  printers->Add(printer_, 0, wxEXPAND | wxALL, 3);

  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(grid_, 1, wxEXPAND | wxALL, 3);
  layout->Add(expiry, 0, wxEXPAND | wxALL, 3);
  layout->Add(printers, 0, wxEXPAND | wxALL, 3);
  page->SetSizer(layout);
  notebook_->AddPage(page, _("System settings"));
}

void CSettingsDlg::BuildConnectionPage(const RegistrySettings& stored) {
  auto* page = kelo::ui::MakeChildWindow<wxPanel>(notebook_, wxID_ANY);
  auto* heading = kelo::ui::MakeChildWindow<wxStaticText>(page, wxID_ANY, _("Edit KeloDesk connection"));
  heading->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"));
  auto* params = new wxStaticBoxSizer(wxVERTICAL, page, _("Connection params"));
  auth_host_ = kelo::ui::MakeChildWindow<wxTextCtrl>(params->GetStaticBox(), wxID_ANY, Utf8(stored.auth_host),
                                                     wxDefaultPosition, wxSize(160, -1));
  auth_port_ = kelo::ui::MakeChildWindow<wxTextCtrl>(params->GetStaticBox(), wxID_ANY, Utf8(stored.auth_port),
                                                     wxDefaultPosition, wxSize(160, -1));
  params->Add(Row(params->GetStaticBox(), _("Address:"), auth_host_), 0, wxEXPAND);
  params->Add(Row(params->GetStaticBox(), _("Port:"), auth_port_), 0, wxEXPAND);
  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(heading, 0, wxALL, 8);
  layout->Add(params, 0, wxEXPAND | wxALL, 3);
  page->SetSizer(layout);
  notebook_->AddPage(page, _("KeloDesk connection"));
}

// Without a database the grid keeps just its category and shown_ stays empty, so Save has no rows
// to check or write and handles the registry values alone.
void CSettingsDlg::BuildProperties() {
  grid_->Clear();
  grid_->Append(new wxPropertyCategory(_("System")));
  shown_.clear();
  if (context_.db == nullptr) return;
  SettingsRead read = LoadSystemSettings(*context_.db, context_.language);
  // A failed read is logged but does not end the build: rows read before the failure are still
  // shown.
  if (!read.failure.empty() && context_.log) context_.log(kSettingsErrorLevel, "Settings Error: " + read.failure);
  shown_ = std::move(read.shown);
  for (const SystemSetting& row : shown_) {
    wxPGProperty* property = nullptr;
    if (row.type == kIntegerSetting && row.name == kIconSetName) {
      wxArrayString colours;
      colours.Add(_("green"));
      colours.Add(_("blue"));
      property = new wxEnumProperty(Utf8(row.description), Utf8(row.name), colours);
      // The stored text is mapped to a list position: "2" selects entry 1, blue, and anything else
      // entry 0, green. EditedRows maps back, 1 to "2" and otherwise "1", so the two must be
      // changed together, along with the order of the colours.
      property->SetChoiceSelection(row.value == "2" ? 1 : 0);
    } else if (row.type == kIntegerSetting) {
      // wxAtol gives 0 for text that does not start with a number, and that is then what the grid
      // shows.
      property = new wxIntProperty(Utf8(row.description), Utf8(row.name), wxAtol(Utf8(row.value)));
    } else {
      property = new wxStringProperty(Utf8(row.description), Utf8(row.name), Utf8(row.value));
      // Remembers the name as loaded; TellRenamedFields compares against it after a save.
      if (const int field = UserFieldNumber(row.name); field != 0) user_fields_[field] = row.value;
    }
    property->SetAttribute(kColTypeAttribute, row.type);
    grid_->Append(property);
    if (row.editable == kShownLocked) grid_->DisableProperty(property);
  }
}

// Returns the fields exactly as typed, numbers included, so that CheckRegistrySettings can judge
// the text itself.
RegistrySettings CSettingsDlg::Edited() const {
  RegistrySettings values;
  values.warning_days = warning_days_->GetValue().utf8_string();
  values.warn_at_start = warn_at_start_->GetValue();
  values.printer = printer_->GetStringSelection().utf8_string();
  values.auth_host = auth_host_->GetValue().utf8_string();
  values.auth_port = auth_port_->GetValue().utf8_string();
  return values;
}

// Gives the grid's current text for each shown row, keyed by row name, locked rows included. A row
// without a property is left out, and the functions that check and save then fall back on its
// loaded value.
std::map<std::string, std::string> CSettingsDlg::EditedRows() const {
  std::map<std::string, std::string> rows;
  for (const SystemSetting& row : shown_) {
    wxPGProperty* property = grid_->GetPropertyByName(Utf8(row.name));
    if (property == nullptr) continue;
    if (row.name == kIconSetName) {
      rows[row.name] = property->GetChoiceSelection() == 1 ? "2" : "1";
    } else {
      rows[row.name] = property->GetValueAsString().utf8_string();
    }
  }
  return rows;
}

// Always returns false, so that Save can show the message and leave in one statement. The icon
// depends on the untranslated caption: "Warning" gets the error icon, any other, such as "Note",
// the warning icon. Changing the caption text at a call therefore changes the icon too.
bool CSettingsDlg::Refuse(const std::string& message, const std::string& caption) {
  kelo::ui::ShowMessageBox(this, TrUtf8(message), TrUtf8(caption),
                           kelo::ui::MB_OK | (caption == "Warning" ? kelo::ui::MB_ICONERROR : kelo::ui::MB_ICONWARNING));
  return false;
}

// Both checks come before the first write, so a bad port also keeps the database rows from being
// written. Every failure returns before shown_ is updated and before the button is disabled, so
// the user can correct the entry and save again.
bool CSettingsDlg::Save() {
  const RegistrySettings values = Edited();
  if (const std::optional<std::string> bad = CheckRegistrySettings(values)) return Refuse(*bad, "Warning");
  const std::map<std::string, std::string> rows = EditedRows();
  if (const std::optional<SettingsProblem> problem = CheckSystemSettings(shown_, rows)) {
    // Marks the row in the grid, since the message itself does not name it.
    grid_->SelectProperty(Utf8(problem->name));
    return Refuse(problem->message, "Note");
  }
  if (context_.db != nullptr) {
    if (const std::string failure = SaveSystemSettings(*context_.db, shown_, rows); !failure.empty()) {
      if (context_.log) context_.log(kSettingsErrorLevel, "Settings Error: " + failure);
      return Refuse("Settings Error: " + failure, "Warning");
    }
  }
  if (const std::string failure = WriteRegistrySettings(values); !failure.empty()) {
    if (context_.log) context_.log(kSettingsErrorLevel, "Settings Error: " + failure);
    return Refuse("Settings Error: " + failure, "Warning");
  }
  // Brings the loaded rows up to what was just stored, because their values are the fallback at
  // the next save. at() throws for a missing name, so EditedRows must have delivered every row
  // that is not locked.
  for (SystemSetting& row : shown_) {
    if (row.editable != kShownLocked) row.value = rows.at(row.name);
  }
  TellRenamedFields(rows);
  save_->Disable();
  grid_->ClearModifiedStatus();
  return true;
}

// Reports just the fields whose name differs from the one last remembered. With field 2 going from
// "Ward" to "Station", the entry "USER_FIELD2" differs, the callback gets 2 and "Station", and
// another save without a change reports nothing. The new name is remembered even if no callback is
// set. Call it only after the rows are stored.
void CSettingsDlg::TellRenamedFields(const std::map<std::string, std::string>& rows) {
  for (auto& [field, name] : user_fields_) {
    const auto row = rows.find(kUserFieldMark + std::to_string(field));
    if (row == rows.end() || row->second == name) continue;
    name = row->second;
    if (context_.user_field_renamed) context_.user_field_renamed(field, name);
  }
}

// EndModal may be called only while the dialog runs modally. Shown otherwise, the dialog keeps the
// result as its return code and is hidden, not destroyed.
void CSettingsDlg::Finish(int result) {
  if (IsModal()) {
    EndModal(result);
  } else {
    SetReturnCode(result);
    Hide();
  }
}

void CSettingsDlg::OnChanged() {
  if (built_) save_->Enable();
}

void CSettingsDlg::OnButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    // The result can be dropped here: Save has already told the user about a failure.
    case kSaveId: Save(); break;
    case kCloseId: Finish(kClosedResult); break;
    case kCancelId: Finish(kCancelledResult); break;
    // Skip passes a button with another id on to the handling of wxWidgets.
    default: event.Skip(); break;
  }
}

}  // namespace kelo::orlan::settings
