/*
 * Shows one audit entry in a property grid and stores a remark for it through SQLite.
 * AuditEntryOfRow turns two grid columns into a key, LoadEntry selects that row, and FillFromRow
 * copies it into properties named like the table's columns. OnSave reads the remark back from the
 * grid and hands it to SaveRemark with the key that LoadEntry kept, so LoadEntry has to run before
 * the user can save. Both buttons end in Finish, which closes a modal and a modeless dialog
 * differently.
 */
#include "programs/orlan/window/audit_entry_dialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include <charconv>
#include <ctime>

#include "programs/orlan/core/auth_provider.h"
#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/window/query_grid.h"
#include "platform/ui/child_window.h"

namespace kelo::orlan {

namespace {

using kelo::sqlite::Statement;

constexpr int kLevelScreenError = 1001;
// FillFromRow locks these once a row is loaded. The names must stay equal to those given in
// BuildProperties.
constexpr const char* kEntryFields[] = {"EntryDate", "EntryTime", "EntryText", "EntryUserName", "EntryLevel"};

// A table name cannot be a bound parameter, so it is joined into the SQL text; it comes from these
// two literals and never from input.
const char* TrailTable(const AuditEntryKey& key) { return key.orlan_trail ? "tblOrlanTrail" : "tblAuditTrail"; }

// Strictly decimal: no blanks, no sign but "-", nothing after the digits.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value);
  // from_chars reports success even when it stops early, so the end pointer is compared too: "12a"
  // yields 12 but stops at "a" and gives none. A number too big for 64 bits is refused through ec.
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return value;
}

// Local time of this machine without a zone offset, so stamps written in different time zones do
// not sort by real time.
std::string LocalTimestamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

}  // namespace

// The form of the table column picks the trail: a whole number other than 0 means tblOrlanTrail,
// while empty or other text means tblAuditTrail. So ("17", "3") is entry 17 of tblOrlanTrail,
// ("17", "") is entry 17 of tblAuditTrail, and ("17", "0") is no entry.
std::optional<AuditEntryKey> AuditEntryOfRow(const std::string& id_column, const std::string& table_column) {
  const std::optional<std::int64_t> table = WholeNumber(table_column);
  if (table && *table == 0) return std::nullopt;
  const std::optional<std::int64_t> id = WholeNumber(id_column);
  if (!id) return std::nullopt;
  return AuditEntryKey{*id, table.has_value()};
}

// An empty remark is written like any other, but since '' counts as no remark in the WHERE clause,
// the entry stays open for a later one.
RemarkOutcome SaveRemark(const kelo::sqlite::Database* db, const AuditEntryKey& key, const std::string& remark,
                         const RemarkAuthor& author, std::chrono::system_clock::time_point when) {
  if (db == nullptr) return {RemarkSaved::kNoDatabase, {}};
  const std::string sql = std::string("UPDATE ") + TrailTable(key) +
                          " SET RemarkText = ?1, RemarkUserName = ?2, RemarkTimeStamp = ?3, RemarkUserID = ?4"
                          " WHERE EntryID = ?5 AND (RemarkText IS NULL OR RemarkText = '')";
  kelo::sqlite::Outcome failure;
  std::optional<Statement> update = db->Prepare(sql, failure);
  // The chain stops at the first bind that fails, so the statement is not stepped with a parameter
  // left unset.
  const bool bound = update && update->BindText(1, remark) && update->BindText(2, author.user) &&
                     update->BindText(3, LocalTimestamp(when)) && update->BindInt64(4, author.user_id) &&
                     update->BindInt64(5, key.entry_id);
  if (!bound || update->Step() != Statement::StepResult::kDone) {
    // Prepare puts its own error into failure. Once a statement exists, the error came from a bind
    // or the step and has to be fetched from the connection, before another call on it can replace
    // it.
    if (update) failure = db->LastOutcome();
    return {RemarkSaved::kFailed, "ESD1: " + std::to_string(failure.primary()) + ":" + failure.message};
  }
  // The condition sits in the UPDATE, so the number of changed rows is the answer: 1 means this
  // remark was stored, 0 that the WHERE clause matched no row.
  return {db->Changes() == 1 ? RemarkSaved::kSaved : RemarkSaved::kAlreadyRemarked, {}};
}

AuditEntryDialog::AuditEntryDialog(QueryGridPanel* grid, const kelo::sqlite::Database* db, const AuthProvider* auth)
    : wxDialog(grid, wxID_ANY, _("Audit-Trail  Entry"), wxDefaultPosition, wxSize(550, 500),
               wxCAPTION | wxRESIZE_BORDER, "dialog"),
      grid_(grid),
      db_(db),
      auth_(auth) {
  SetBackgroundColour(*wxWHITE);
  properties_ = kelo::ui::MakeChildWindow<wxPropertyGrid>(this, wxID_ANY, wxDefaultPosition,
                                                          wxSize(GetClientSize().x - 5, 600), wxPG_BOLD_MODIFIED);
  BuildProperties();
  save_ = kelo::ui::MakeChildWindow<wxButton>(this, wxID_OK, _("&Save"));
  auto* cancel = kelo::ui::MakeChildWindow<wxButton>(this, wxID_CANCEL, _("&Cancel"));
  auto* grid_row = new wxBoxSizer(wxHORIZONTAL);
  grid_row->Add(2, 230);
  grid_row->Add(properties_, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(save_, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  buttons->Add(cancel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 35);
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(grid_row, 1, wxEXPAND | wxALL, 5);
  main->Add(buttons, 0, wxALL, 5);
  main->Add(400, 2, 0, wxALL, 15);
  SetSizerAndFit(main);
  // SetSizerAndFit has just resized the dialog to the sizer's minimum; this sets the opening size
  // again, and centring has to follow it.
  SetSize(wxSize(550, 500));
  Centre(wxBOTH);
  // Neither handler calls Skip, so wxDialog's own treatment of wxID_OK and wxID_CANCEL does not
  // run and Finish alone closes the dialog.
  save_->Bind(wxEVT_BUTTON, &AuditEntryDialog::OnSave, this);
  cancel->Bind(wxEVT_BUTTON, &AuditEntryDialog::OnCancel, this);
}

// The second argument of each property is the column name that FillFromRow looks up. Labels cannot
// serve for that: they are translated, and "Text" and "User" occur twice.
void AuditEntryDialog::BuildProperties() {
  properties_->Clear();
  properties_->SetCellTextColour(*wxBLACK);
  properties_->Append(new wxPropertyCategory(_("Entry")));
  properties_->Append(new wxStringProperty(_("Date"), "EntryDate"));
  properties_->Append(new wxStringProperty(_("Time"), "EntryTime"));
  properties_->Append(new wxStringProperty(_("Text"), "EntryText"));
  properties_->Append(new wxStringProperty(_("User"), "EntryUserName"));
  wxPGChoices levels;
  const wxString labels[] = {_("critical error"), _("Error"), _("Warning"), _("Information"), _("Event"), _("Debug")};
  // The position in the array is the stored level, so an EntryLevel of 2 shows as "Warning".
  // Reordering the labels would change the meaning of existing entries.
  for (int value = 0; value < 6; ++value) levels.Add(labels[value], value);
  properties_->Append(new wxEnumProperty(_("Category"), "EntryLevel", levels));
  properties_->Append(new wxPropertyCategory(_("Remark")));
  properties_->Append(new wxLongStringProperty(_("Text"), "RemarkText"));
  properties_->Append(new wxStringProperty(_("User"), "RemarkUserName"));
  properties_->Append(new wxStringProperty(_("Timestamp"), "RemarkTimeStamp"));
  properties_->Append(new wxPropertyCategory(_("System")));
  properties_->Append(new wxStringProperty(_("Checksum"), "EntryHash"));
  // These stay locked for each entry; RemarkText remains editable until a row that has a remark is
  // loaded.
  for (const char* name : {"RemarkUserName", "RemarkTimeStamp", "EntryHash"}) properties_->EnableProperty(name, false);
}

bool AuditEntryDialog::LoadEntry(const AuditEntryKey& key) {
  key_ = key;
  // Id 0 skips the query and counts as closed. With a null database or a row that cannot be loaded
  // the flag stays false, and the Save button stays enabled.
  bool remarked = key.entry_id == 0;
  if (!remarked && db_ != nullptr) {
    DbDataset dataset([](int level, const std::string& text) { LogAtLevel(level, text); });
    // The id is a number, so it can stand in the statement's text.
    if (dataset.LoadRow(db_, std::string("SELECT * FROM ") + TrailTable(key) +
                                 " WHERE EntryID = " + std::to_string(key.entry_id) + ";", true)) {
      remarked = FillFromRow(dataset.row());
    }
  }
  if (remarked) save_->Disable();
  return remarked;
}

bool AuditEntryDialog::FillFromRow(const DbRow& row) {
  for (const Field& field : row.fields()) {
    wxPGProperty* property = properties_->GetPropertyByName(Utf8(field.name));
    // SELECT * also brings columns without a property here, such as EntryID and RemarkUserID.
    if (property == nullptr) continue;
    const std::string text = row.GetString(field.name);
    if (field.name == "EntryLevel") {
      // The enum property is set by number, not by label text. A level that is no whole number
      // falls back to 0, "critical error".
      property->SetValue(static_cast<long>(WholeNumber(text).value_or(0)));
    } else {
      property->SetValueFromString(Utf8(text));
    }
  }
  for (const char* name : kEntryFields) properties_->EnableProperty(name, false);
  // The result tells LoadEntry whether to disable Save, so the locks on the remark and on the
  // button come from the same test.
  if (row.GetString("RemarkText").empty()) return false;
  properties_->EnableProperty("RemarkText", false);
  properties_->EnableProperty("RemarkUserName", false);
  return true;
}

void AuditEntryDialog::OnSave(wxCommandEvent&) {
  // Without a login provider the remark is stored with an empty user name and user id 0.
  RemarkAuthor author;
  if (auth_ != nullptr) {
    author.user = auth_->user_name();
    author.user_id = auth_->GetCurrentUserId();
  }
  const std::string remark = properties_->GetPropertyValueAsString("RemarkText").ToStdString(wxConvUTF8);
  const RemarkOutcome outcome = SaveRemark(db_, key_, remark, author);
  if (outcome.saved == RemarkSaved::kFailed) {
    LogAtLevel(kLevelScreenError,
               _("Cannot save data. Database error!").ToStdString(wxConvUTF8) + " " + outcome.failure);
  }
  if (outcome.saved == RemarkSaved::kAlreadyRemarked) {
    LogAtLevel(kLevelScreenError, _("The entry has a remark already; it was not changed.").ToStdString(wxConvUTF8));
  }
  // Done for every outcome, also when another writer's remark was found, since the table then
  // differs from what the grid loaded.
  if (grid_ != nullptr) grid_->Reload();
  Finish(wxID_OK);
}

void AuditEntryDialog::OnCancel(wxCommandEvent&) { Finish(wxID_CANCEL); }

void AuditEntryDialog::Finish(int code) {
  // EndModal is valid only while ShowModal runs, and it leaves the dialog object to the code that
  // called ShowModal. Destroy delays the deletion of a top-level window until pending events are
  // handled, so it can be called from the button's own handler.
  if (IsModal()) {
    EndModal(code);
    return;
  }
  SetReturnCode(code);
  // Made for one entry: a modeless one goes once it is done.
  Destroy();
}

}  // namespace kelo::orlan
