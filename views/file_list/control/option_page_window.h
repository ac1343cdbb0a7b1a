// The window of the column and the sorting option page: two lists of
// catalogue columns (shown and hidden, or sorted and not sorted), buttons
// that move the selected column between them and within the first, and on
// the sorting page the direction of the selected sort column.
#pragma once

#include <wx/panel.h>

#include <vector>

#include "views/file_list/core/table_columns.h"

class wxListBox;
class wxRadioButton;

namespace kelo::views::file_list {

class COptionPageWindow : public wxPanel {
 public:
  // Control ids of the buttons and lists.
  enum Id { kMoveRight = 201, kMoveLeft = 202, kUp = 203, kDown = 204, kLeftList = 205, kRightList = 206,
            kAscending = 207, kDescending = 208 };

  COptionPageWindow(wxWindow* parent, int id, bool sorting, bool border);

  void Fill(std::vector<CatalogueEntry> left, std::vector<CatalogueEntry> right);
  const std::vector<CatalogueEntry>& left() const { return left_; }
  const std::vector<CatalogueEntry>& right() const { return right_; }

  // What the buttons do, also for tests.
  void Command(int id);
  void Select(bool left, int index);

 private:
  void MoveSelected(std::vector<CatalogueEntry>& from, wxListBox* from_box, std::vector<CatalogueEntry>& to,
                    wxListBox* to_box);
  void Swap(int offset);
  void SetDirection(int direction);
  void ShowDirection();
  static void Show(wxListBox* box, const std::vector<CatalogueEntry>& entries);

  bool sorting_;
  std::vector<CatalogueEntry> left_;
  std::vector<CatalogueEntry> right_;
  wxListBox* left_box_ = nullptr;
  wxListBox* right_box_ = nullptr;
  wxRadioButton* ascending_ = nullptr;
  wxRadioButton* descending_ = nullptr;
};

}  // namespace kelo::views::file_list
