/*
 * Moves entries between two lists and, for sorting, gives the entries on the left a direction. The
 * vectors left_ and right_ hold the truth and the list boxes only display them, so index i in a
 * box has to be index i in its vector. Each move changes the vectors first and then redraws
 * through Show. Buttons and radio buttons all arrive in Command, which ends by bringing the
 * direction buttons in line with the selected entry.
 */
#include "views/file_list/control/option_page_window.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace kelo::views::file_list {

COptionPageWindow::COptionPageWindow(wxWindow* parent, int id, bool sorting, bool border)
    : wxPanel(parent, id, wxDefaultPosition, parent->GetClientSize(), border ? wxBORDER_SIMPLE : wxBORDER_NONE),
      sorting_(sorting) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(sorting ? "Trié " : "Visible"));
  left_box_ = new wxListBox(left->GetStaticBox(), kLeftList);
  left->Add(left_box_, 1, wxEXPAND | wxALL, 4);
  // The direction buttons exist only on the sorting page, so SetDirection and ShowDirection test
  // sorting_ before anything else.
  if (sorting) {
    auto* direction = new wxStaticBoxSizer(wxVERTICAL, left->GetStaticBox(), "Direction");
    ascending_ = new wxRadioButton(direction->GetStaticBox(), kAscending, "Ascendant", wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    descending_ = new wxRadioButton(direction->GetStaticBox(), kDescending, "Descendant");
    direction->Add(ascending_, 0, wxALL, 2);
    direction->Add(descending_, 0, wxALL, 2);
    left->Add(direction, 0, wxEXPAND | wxALL, 4);
  }
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  for (auto [button_id, text] : {std::pair{kMoveRight, ">>"}, {kMoveLeft, "<<"}, {kUp, "/\\"}, {kDown, "\\/"}})
    buttons->Add(new wxButton(this, button_id, text, wxDefaultPosition, wxSize(48, -1)), 0, wxALL, 4);
  auto* right = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(sorting ? "Non trié" : "Invisible"));
  right_box_ = new wxListBox(right->GetStaticBox(), kRightList);
  right->Add(right_box_, 1, wxEXPAND | wxALL, 4);
  row->Add(left, 1, wxEXPAND | wxALL, 4);
  row->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(right, 1, wxEXPAND | wxALL, 4);
  SetSizer(row);
  // Command events travel up from the child controls, so the panel binds once and tells them apart
  // by id.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { Command(event.GetId()); });
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { Command(event.GetId()); });
  left_box_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowDirection(); });
}

// Keeps the selection by position if it still fits. Freeze and Thaw hide the moment in which the
// box is empty.
void COptionPageWindow::Show(wxListBox* box, const std::vector<CatalogueEntry>& entries) {
  const int selected = box->GetSelection();
  box->Freeze();
  box->Clear();
  for (const CatalogueEntry& entry : entries) box->Append(wxString::FromUTF8(entry.label));
  if (selected != wxNOT_FOUND && selected < static_cast<int>(entries.size())) box->SetSelection(selected);
  box->Thaw();
}

void COptionPageWindow::Fill(std::vector<CatalogueEntry> left, std::vector<CatalogueEntry> right) {
  left_ = std::move(left);
  right_ = std::move(right);
  Show(left_box_, left_);
  Show(right_box_, right_);
  Layout();
}

void COptionPageWindow::Select(bool left, int index) {
  (left ? left_box_ : right_box_)->SetSelection(index);
  // SetSelection sends no event, so the direction has to be shown by hand.
  if (left) ShowDirection();
}

void COptionPageWindow::Command(int id) {
  switch (id) {
    case kMoveRight: MoveSelected(left_, left_box_, right_, right_box_); break;
    case kMoveLeft: MoveSelected(right_, right_box_, left_, left_box_); break;
    case kUp: Swap(-1); break;
    case kDown: Swap(1); break;
    case kAscending: SetDirection(1); break;
    case kDescending: SetDirection(2); break;
    default: return;
  }
  ShowDirection();
}

void COptionPageWindow::MoveSelected(std::vector<CatalogueEntry>& from, wxListBox* from_box,
                                     std::vector<CatalogueEntry>& to, wxListBox* to_box) {
  const int selected = from_box->GetSelection();
  if (selected == wxNOT_FOUND || selected >= static_cast<int>(from.size())) return;
  // A copy, because the erase below removes the original. It keeps its direction when it moves to
  // the right, so a column that comes back is sorted as before.
  CatalogueEntry entry = from[selected];
  // A column that joins the sort order is sorted ascending unless it had a direction.
  if (sorting_ && &to == &left_ && entry.direction == 0) entry.direction = 1;
  // Asked before the target is redrawn: a selection already there is kept, otherwise the new entry
  // at the end is selected.
  const bool had_selection = to_box->GetSelection() != wxNOT_FOUND;
  to.push_back(entry);
  from.erase(from.begin() + selected);
  Show(to_box, to);
  if (!had_selection) to_box->SetSelection(static_cast<int>(to.size()) - 1);
  from_box->SetSelection(wxNOT_FOUND);
  Show(from_box, from);
  // The entry that moved up is selected, so repeated clicks move one after another. Taking index 1
  // of 5 selects 1 again; taking index 4 of 5 selects 3, the new last one.
  if (!from.empty()) from_box->SetSelection(std::min(selected, static_cast<int>(from.size()) - 1));
}

void COptionPageWindow::Swap(int offset) {
  const int selected = left_box_->GetSelection();
  const int other = selected + offset;
  // wxNOT_FOUND is -1, so without a selection an offset of 1 would give 0, a valid index; hence
  // the separate test of selected.
  if (selected == wxNOT_FOUND || other < 0 || other >= static_cast<int>(left_.size())) return;
  std::swap(left_[selected], left_[other]);
  Show(left_box_, left_);
  // Show has restored the old position, so the selection is moved on to follow the entry, and a
  // further click moves the same one.
  left_box_->SetSelection(other);
}

void COptionPageWindow::SetDirection(int direction) {
  const int selected = left_box_->GetSelection();
  if (!sorting_ || selected == wxNOT_FOUND || selected >= static_cast<int>(left_.size())) return;
  // Only the vector changes; the label in the box does not depend on the direction.
  left_[selected].direction = direction;
}

// A direction other than 1 or 2 leaves the buttons as they are. SetValue sends no event, so
// showing a direction does not lead back into Command.
void COptionPageWindow::ShowDirection() {
  const int selected = left_box_->GetSelection();
  if (!sorting_ || selected == wxNOT_FOUND || selected >= static_cast<int>(left_.size())) return;
  if (left_[selected].direction == 1) ascending_->SetValue(true);
  if (left_[selected].direction == 2) descending_->SetValue(true);
}

}  // namespace kelo::views::file_list
