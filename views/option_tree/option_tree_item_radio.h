// COptionTreeItemRadio: a row of radio options, one checked at most
// (kind 8). The row is 16 pixels per option plus 2 high. While the row is
// edited, a window (COptionTreeRadioButton) takes clicks and arrow keys.
//
// Options: 0x200 three-dimensional marks in the row (else flat), 0x800 a
// change is committed at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "views/option_tree/option_tree_item.h"

namespace kelo::views::option_tree {

class COptionTreeList;
class COptionTreeRadioButton;

struct RadioOption {
  std::string text;
  bool checked = false;
  std::uint32_t value = 0;
};

class COptionTreeItemRadio : public COptionTreeItem {
 public:
  static constexpr unsigned kOption3d = 0x200;
  static constexpr unsigned kOptionCommitAtOnce = 0x800;
  static constexpr int kOptionHeight = 16;

  COptionTreeItemRadio() { SetKind(kKindRadio); }
  bool CreateRadioItem(COptionTreeList& list, unsigned options);

  RadioOption& AddOption(const std::string& text, bool checked);
  void RemoveAll();
  int GetCheckedIndex() const;
  bool CheckIndex(int index);
  void ClearCheck();
  RadioOption* GetOption(int index);
  RadioOption* FindOption(const std::string& text);
  const std::vector<RadioOption>& GetOptions() const { return options_list_; }
  // What a click on an option or an arrow key does: moves the check and
  // reports it.
  void CheckByUser(int index);
  // Down or Right (+1), Up or Left (-1); Down checks the first option when
  // none is checked.
  void MoveCheck(int step);
  unsigned GetOptionWord() const { return options_; }

  std::string GetValueText() const override;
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
  void UpdateRowHeight();

  COptionTreeRadioButton* button_ = nullptr;
  std::vector<RadioOption> options_list_;
  unsigned options_ = 0;
};

}  // namespace kelo::views::option_tree
