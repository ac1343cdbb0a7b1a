/*
 * Edits one condition per column over a vector of rows, while the controls show only the row at
 * current_. User actions go through Update, which first writes the controls back to the row at
 * current_ and then shows the row selected in the list. That order matters: the list has already
 * moved when its event arrives, and current_ still names the row the controls belong to. Storing
 * can also rewrite what was typed, turning a lone day into a range or adding a closing percent
 * sign. BuildFilter stores the row on view first, so text still being edited is part of the
 * result.
 */
#include "views/file_list/control/filter_page_window.h"

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <initializer_list>

#include "platform/ui/child_window.h"
#include "views/common/filter_edit.h"
#include "views/file_list/control/filter_patterns.h"
#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/stored_forms.h"

namespace kelo::views::file_list {
namespace {

// A mask of the row's own wins over the pattern for its type; other types accept any text.
std::string PatternOf(const FilterRow& row) {
  if (!row.mask.empty()) return row.mask;
  if (row.type == display_type::kDate || row.type == display_type::kDateTime) return kDateTimePattern;
  if (row.type == display_type::kTime || row.type == display_type::kSpan) return kTimePattern;
  return ".*";
}

// A disabled field is emptied, so a value that does not apply is not left on view. ChangeValue,
// unlike SetValue, sends no text event, and an equal text is not written again.
void Put(CFilterEdit* field, bool enabled, const std::string& text) {
  field->Enable(enabled);
  const wxString value = wxString::FromUTF8(enabled ? text : std::string());
  if (field->GetValue() != value) field->ChangeValue(value);
}

}  // namespace

CFilterPageWindow::CFilterPageWindow(wxWindow* parent, int id, bool border)
    : wxPanel(parent, id, wxDefaultPosition, parent->GetClientSize(), border ? wxBORDER_SIMPLE : wxBORDER_NONE) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxStaticBoxSizer(wxVERTICAL, this, "Colonnes ");
  columns_ = new wxListBox(left->GetStaticBox(), kColumns);
  left->Add(columns_, 1, wxEXPAND | wxALL, 4);
  auto* right = new wxStaticBoxSizer(wxVERTICAL, this, "Colonnes ");
  wxWindow* box = right->GetStaticBox();
  none_ = new wxRadioButton(box, kNoFilter, "Sans filtre", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  current_value_ = new wxRadioButton(box, kCurrentValue, "Valeur actuelle");
  // The user cannot pick this choice, but ShowRow still sets it for a row of kind 1. StoreRow does
  // not ask for it, so such a row keeps its kind.
  current_value_->Disable();
  // One parent for the four choices, so that they form one group.
  single_ = new wxRadioButton(box, kSingle, wxString::FromUTF8("Entrée"));
  value_ = kelo::ui::MakeChildWindow<CFilterEdit>(box, kValue);
  range_ = new wxRadioButton(box, kRange, "Section");
  lower_ = kelo::ui::MakeChildWindow<CFilterEdit>(box, kLower);
  upper_ = kelo::ui::MakeChildWindow<CFilterEdit>(box, kUpper);
  for (wxWindow* control : std::initializer_list<wxWindow*>{none_, current_value_, single_, value_, range_, lower_, upper_})
    right->Add(control, 0, wxEXPAND | wxALL, 4);
  row->Add(left, 1, wxEXPAND | wxALL, 4);
  row->Add(right, 1, wxEXPAND | wxALL, 4);
  SetSizer(row);
  for (CFilterEdit* field : {value_, lower_, upper_}) {
    field->Disable();
    // Skip lets the control finish its own focus handling. Update is put off with CallAfter
    // because it enables, disables and rewrites fields, which should not happen in the middle of a
    // focus change.
    field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      CallAfter([this] { Update(); });
    });
  }
  // Radio button events travel up to the parent windows, so one binding on the panel serves all
  // the choices.
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Update(); });
  columns_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Update(); });
}

CFilterEdit* CFilterPageWindow::field(int id) const {
  return id == kValue ? value_ : id == kLower ? lower_ : id == kUpper ? upper_ : nullptr;
}

void CFilterPageWindow::SetRows(std::vector<FilterRow> rows) {
  rows_ = std::move(rows);
  // With no current row, nothing left in the controls can be stored into the new rows. ShowRow
  // then takes up the selection that ShowLabels kept.
  current_ = -1;
  ShowLabels();
  ShowRow();
}

void CFilterPageWindow::ShowLabels() {
  const int selected = columns_->GetSelection();
  columns_->Clear();
  for (const FilterRow& row : rows_) columns_->Append(wxString::FromUTF8((row.marked ? "*" : "") + row.label));
  // The selection is kept by position, not by column: with index 4 selected and only 3 new rows,
  // nothing is selected.
  if (selected != wxNOT_FOUND && selected < static_cast<int>(rows_.size())) columns_->SetSelection(selected);
}

bool CFilterPageWindow::LoadFilter(const std::string& text) {
  // A text that is refused returns before the labels and controls are refreshed. The row on view
  // is not stored beforehand, so an edit still in the fields gives way to the loaded filter.
  if (!CTableColumns::LoadFilter(rows_, text)) return false;
  ShowLabels();
  current_ = -1;
  ShowRow();
  return true;
}

std::string CFilterPageWindow::BuildFilter() {
  StoreCurrentRow();
  return CTableColumns::BuildFilter(rows_);
}

void CFilterPageWindow::Select(int index) {
  // SetSelection sends no event, so Update has to be called here; the same holds for SetValue in
  // Choose.
  columns_->SetSelection(index);
  Update();
}

void CFilterPageWindow::Choose(int kind) {
  wxRadioButton* button = kind == 2 ? single_ : kind == 3 ? range_ : none_;
  button->SetValue(true);
  Update();
}

void CFilterPageWindow::Update() {
  StoreCurrentRow();
  ShowRow();
}

void CFilterPageWindow::StoreCurrentRow() {
  if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return;
  StoreRow(rows_[current_]);
  Mark(current_);
}

void CFilterPageWindow::StoreRow(FilterRow& row) {
  if (none_->GetValue())
    row.kind = 0;
  else if (single_->GetValue())
    row.kind = 2;
  else if (range_->GetValue())
    row.kind = 3;
  // A field is enabled only after ShowRow has shown its kind. When the user switches from one
  // value to a range, the range fields are still disabled and empty, and reading them would wipe
  // the row. As it is, the single value stays in first and appears as the lower bound.
  if (row.kind == 2 && value_->IsEnabled()) row.first = value_->GetValue().utf8_string();
  if (row.kind == 3) {
    if (lower_->IsEnabled()) row.first = lower_->GetValue().utf8_string();
    if (upper_->IsEnabled()) row.second = upper_->GetValue().utf8_string();
  }
  if (row.kind != 2) return;
  if (IsDateType(static_cast<std::uint32_t>(row.type))) {
    // A day typed alone means the whole of that day.
    if (value_->IsValid()) return;
    std::string typed = row.first;
    for (char& c : typed)
      if (c == '/' || c == '-') c = '.';
    // The separators are dots by now, so 5/3/2024 is parsed as 5.3.2024. A text that does not
    // parse, or that carries a time, stays a single value as typed.
    const auto date = ParseTypedDate(typed);
    if (!date || !date->has_date || date->has_time) return;
    row.kind = 3;
    row.first = CTableColumns::FormatColumnValue(ColumnValue(FormatStoredDate(date->date)), display_type::kDateTime,
                                                 row.format);
    // Dates count in days, so 86399/86400 is 23:59:59. Adding a whole day would reach midnight of
    // the next day and let its first moment into the range.
    row.second = CTableColumns::FormatColumnValue(ColumnValue(FormatStoredDate(date->date + 86399.0 / 86400.0)),
                                                  display_type::kDateTime, row.format);
  } else if (row.type != display_type::kSpan && !row.first.empty() && row.first.back() != '%') {
    // "Dup" becomes "Dup%", while "Dup%" stays as it is, so storing the same row again on each
    // focus loss changes nothing. An empty text stays empty and counts as no condition.
    row.first += '%';
  }
}

void CFilterPageWindow::ShowRow() {
  // From here on the controls belong to the selected row. Without a selection the page shows "no
  // filter" and three empty, disabled fields.
  current_ = columns_->GetSelection();
  FilterRow* row = current_ >= 0 && current_ < static_cast<int>(rows_.size()) ? &rows_[current_] : nullptr;
  const int kind = row ? row->kind : 0;
  wxRadioButton* chosen = kind == 1 ? current_value_ : kind == 2 ? single_ : kind == 3 ? range_ : none_;
  if (!chosen->GetValue()) chosen->SetValue(true);
  if (row) {
    value_->SetRegEx(PatternOf(*row));
    lower_->SetRegEx(PatternOf(*row));
    upper_->SetRegEx(PatternOf(*row));
  }
  Put(value_, kind == 2, row ? row->first : std::string());
  Put(lower_, kind == 3, row ? row->first : std::string());
  Put(upper_, kind == 3, row ? row->second : std::string());
  if (row) Mark(current_);
}

// A single value counts only when it is not empty, a range as soon as one of its bounds is filled.
// The list entry is rewritten only when the mark changes.
void CFilterPageWindow::Mark(int index) {
  FilterRow& row = rows_[index];
  const bool marked = row.kind == 1 || (row.kind == 2 && !row.first.empty()) ||
                      (row.kind == 3 && (!row.first.empty() || !row.second.empty()));
  if (marked == row.marked) return;
  row.marked = marked;
  columns_->SetString(index, wxString::FromUTF8((marked ? "*" : "") + row.label));
}

}  // namespace kelo::views::file_list
