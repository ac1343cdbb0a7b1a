// COptionTreeItemCheckBox: a row with a check box (kind 2). While the row
// is not edited the item draws the box into the row; while it is, a small
// window (COptionTreeCheckButton) takes clicks and the Space key.
//
// Options: 0x200 three-dimensional box (else flat), 0x400 the box shown in
// the row, 0x800 a change is committed at once, 0x40000 "Checked" or
// "Unchecked" shown.
#pragma once

#include "views/option_tree/option_tree_item.h"

namespace kelo::views::option_tree {

class COptionTreeList;
class COptionTreeCheckButton;

class COptionTreeItemCheckBox : public COptionTreeItem {
 public:
  static constexpr unsigned kOption3d = 0x200;
  static constexpr unsigned kOptionShowBox = 0x400;
  static constexpr unsigned kOptionCommitAtOnce = 0x800;
  static constexpr unsigned kOptionText = 0x40000;
  static constexpr const char* kCheckedText = "Checked";
  static constexpr const char* kUncheckedText = "Unchecked";

  COptionTreeItemCheckBox() { SetKind(kKindCheckBox); }
  bool CreateCheckBoxItem(COptionTreeList& list, bool checked, unsigned options);

  bool GetCheck() const { return checked_; }
  void SetCheck(bool checked);
  // What a click or Space does: flips the state and reports it.
  void Toggle();
  unsigned GetOptions() const { return options_; }
  void SetOption(unsigned option, bool on) { options_ = on ? options_ | option : options_ & ~option; }
  COptionTreeCheckButton* GetButton() const { return button_; }

  std::string GetValueText() const override { return checked_ ? kCheckedText : kUncheckedText; }
  void DrawValue(wxDC& dc, const OptionRect& rect) override;
  void ShowEditor() override;
  void HideEditor() override;
  void OnSelected() override { Commit(); }
  void OnUnselected() override { Commit(); }
  void RepositionEditor() override;
  void RefreshEditor() override;
  void DestroyEditor() override;
  wxWindow* GetEditorWindow() const override;

 private:
  COptionTreeCheckButton* button_ = nullptr;
  bool checked_ = false;
  unsigned options_ = 0;
};

}  // namespace kelo::views::option_tree
