// COptionTreeItemEdit: a row edited in a text box (kind 6), and, with a
// text format its binding checks, the filter-edit row (kind 13).
//
// Options: 0x100 framed box, 0x200 digits only, 0x400 password (one "*"
// per character in the row), 0x40000 several lines (row height 44).
#pragma once

#include <string>

#include "views/option_tree/option_tree_item.h"

class wxTextCtrl;

namespace kelo::views::option_tree {

class COptionTreeList;

class COptionTreeItemEdit : public COptionTreeItem {
 public:
  static constexpr unsigned kOptionFrame = 0x100;
  static constexpr unsigned kOptionNumber = 0x200;
  static constexpr unsigned kOptionPassword = 0x400;
  static constexpr unsigned kOptionMultiLine = 0x40000;

  explicit COptionTreeItemEdit(int kind = kKindEdit) { SetKind(kind); }
  // Makes the hidden text box in the list window; false when detached or
  // made already.
  bool CreateEditItem(COptionTreeList& list, unsigned options, long extra_style);

  // The editor's text (UTF-8).
  std::string GetText() const;
  void SetText(const std::string& text);
  wxTextCtrl* GetTextBox() const { return box_; }

  // Sets or clears one option and applies them all to the text box (which
  // is made anew when its kind changes). Turning several lines off keeps
  // the row's height.
  void SetOption(unsigned option, bool on);
  unsigned GetOptions() const { return options_; }
  // The text as a number: only with the digits option and a text of at
  // least one digit and no letter or sign; false (and 0) otherwise.
  bool GetNumber(double& value) const;
  bool GetNumber(long& value) const;
  bool GetNumber(unsigned int& value) const;
  void SetNumber(double value);
  void SetNumber(long value);

  std::string GetValueText() const override;
  void ShowEditor() override;
  void HideEditor() override;
  void OnUnselected() override { HideEditor(); }
  void RepositionEditor() override;
  void RefreshEditor() override;
  void DestroyEditor() override;
  wxWindow* GetEditorWindow() const override;

 protected:
  // A new text box of that style in the list window; the row kinds that
  // check their text make their own.
  virtual wxTextCtrl* NewTextBox(COptionTreeList& list, long style);

 private:
  void MakeBox();
  bool IsNumberText() const;

  COptionTreeList* list_ = nullptr;
  wxTextCtrl* box_ = nullptr;
  unsigned options_ = 0;
  long extra_style_ = 0;
};

}  // namespace kelo::views::option_tree
