// COptionTreeItemComboBox: a row that offers a list of choices (kind 4).
// A choice is written through the binding at once; the row stays active.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "views/option_tree/option_tree_item.h"

class wxChoice;

namespace kelo::views::option_tree {

class COptionTreeList;

class COptionTreeItemComboBox : public COptionTreeItem {
 public:
  COptionTreeItemComboBox() { SetKind(kKindComboBox); }
  bool CreateComboBoxItem(COptionTreeList& list, long extra_style);

  void ResetContent();
  // The index of the added entry.
  int AddString(const std::string& text);
  void SetItemData(int index, std::uint32_t value);
  std::uint32_t GetItemData(int index) const;
  // Selects the first entry that begins with the text; false for none.
  bool SelectString(const std::string& prefix);
  void ClearSelection();
  // The selected index, none without a selection.
  std::optional<int> GetSelection() const;
  std::string GetString(int index) const;
  int GetCount() const;
  wxChoice* GetChoice() const { return choice_; }

  std::string GetValueText() const override;
  OptionRect GetEditorRect() const override;
  void ShowEditor() override;
  void HideEditor() override;
  void OnUnselected() override { HideEditor(); }
  void RepositionEditor() override;
  void RefreshEditor() override;
  void DestroyEditor() override;
  wxWindow* GetEditorWindow() const override;

 private:
  wxChoice* choice_ = nullptr;
};

}  // namespace kelo::views::option_tree
