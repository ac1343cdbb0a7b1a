// The window of the filter option page: the shown columns on the left, and
// for the selected one its condition: none, one value, or a range. A row's
// condition is stored when the selection or the focus moves on.
#pragma once

#include <wx/panel.h>

#include <vector>

#include "views/file_list/core/table_columns.h"

class wxListBox;
class wxRadioButton;

namespace kelo::views {
class CFilterEdit;
}  // namespace kelo::views

namespace kelo::views::file_list {

class CFilterPageWindow : public wxPanel {
 public:
  enum Id { kCurrentValue = 208, kNoFilter = 209, kSingle = 210, kValue = 211, kRange = 212, kColumns = 213,
            kLower = 214, kUpper = 215 };

  CFilterPageWindow(wxWindow* parent, int id, bool border);

  void SetRows(std::vector<FilterRow> rows);
  // Rows named in the text get their condition; false for a text that does not read.
  bool LoadFilter(const std::string& text);
  // Stores the row on view, then the WHERE text of every row.
  std::string BuildFilter();
  std::vector<FilterRow>& rows() { return rows_; }

  // What a selection, a click or a focus loss does: store the row on view,
  // then show the selected one.
  void Update();
  void Select(int index);
  void Choose(int kind);
  CFilterEdit* field(int id) const;

 private:
  void StoreCurrentRow();
  void StoreRow(FilterRow& row);
  // "*" in front of a row's label while it has a condition.
  void Mark(int index);
  void ShowRow();
  void ShowLabels();

  std::vector<FilterRow> rows_;
  int current_ = -1;
  wxListBox* columns_ = nullptr;
  wxRadioButton* none_ = nullptr;
  wxRadioButton* current_value_ = nullptr;
  wxRadioButton* single_ = nullptr;
  wxRadioButton* range_ = nullptr;
  CFilterEdit* value_ = nullptr;
  CFilterEdit* lower_ = nullptr;
  CFilterEdit* upper_ = nullptr;
};

}  // namespace kelo::views::file_list
