// COptionTreeItemIPAddress: a row that edits an IPv4 address in four
// fields (kind 12). The address is one 32-bit number, the first field in
// the highest byte. A period or a full field moves on to the next field;
// moving between the fields commits nothing, leaving them commits.
#pragma once

#include <array>
#include <cstdint>

#include "views/option_tree/option_tree_item.h"

class wxTextCtrl;
class wxWindow;

namespace kelo::views::option_tree {

class COptionTreeList;

class COptionTreeItemIPAddress : public COptionTreeItem {
 public:
  COptionTreeItemIPAddress() { SetKind(kKindIpAddress); }
  bool CreateIPAddressItem(COptionTreeList& list, unsigned options, long extra_style);

  std::uint32_t GetAddress() const;
  void SetAddress(std::uint32_t address);
  wxTextCtrl* GetField(int index) const { return fields_[index]; }
  wxWindow* GetPanel() const { return panel_; }

  std::string GetValueText() const override;
  void ShowEditor() override;
  void HideEditor() override;
  void OnUnselected() override { HideEditor(); }
  void RepositionEditor() override;
  void RefreshEditor() override;
  void DestroyEditor() override;
  wxWindow* GetEditorWindow() const override { return panel_; }

 private:
  void LayoutFields();
  void FocusField(int index);

  wxWindow* panel_ = nullptr;
  std::array<wxTextCtrl*, 4> fields_{};
};

}  // namespace kelo::views::option_tree
