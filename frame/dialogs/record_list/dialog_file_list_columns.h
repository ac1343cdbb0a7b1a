// CDialogFileListColumns and CDialogFileListSorting: the dialogs that
// choose the shown columns of a record list and their order, and its sort
// order. Their controls store the choice only when OK commits it; Cancel
// stores nothing. The list shows the choice on its next binding.
//
// GUI thread only.
#pragma once

#include "frame/dialogs/record_list/dialog_file_list_option.h"

namespace kelo::dialogs {

// Dialog templates and the ids of their controls.
inline constexpr UINT kTemplateFileListColumns = 1592;
inline constexpr UINT kTemplateFileListSorting = 1593;
inline constexpr int kIdFileListColumnsControl = 1003;
inline constexpr int kIdFileListSortingControl = 1007;

// Face is IGuiFileListColumns or IGuiFileListSorting, Control its wrapper.
template <class Face, class Control, UINT kTemplate, int kControlId>
class CDialogFileListCommitting : public CDialogFileListOption {
 public:
  CDialogFileListCommitting() : CDialogFileListOption(kTemplate, kControlId, std::make_unique<Control>()) {}

 protected:
  void Start() override;
  // Commits the control and closes with OK whatever it answers.
  void OnOK() override;
};

using CDialogFileListColumns =
    CDialogFileListCommitting<kelo::views::file_list::IGuiFileListColumns, CGuiFileListColumns, kTemplateFileListColumns,
                              kIdFileListColumnsControl>;
using CDialogFileListSorting =
    CDialogFileListCommitting<kelo::views::file_list::IGuiFileListSorting, CGuiFileListSorting, kTemplateFileListSorting,
                              kIdFileListSortingControl>;

extern template class CDialogFileListCommitting<kelo::views::file_list::IGuiFileListColumns, CGuiFileListColumns, kTemplateFileListColumns,
                                                kIdFileListColumnsControl>;
extern template class CDialogFileListCommitting<kelo::views::file_list::IGuiFileListSorting, CGuiFileListSorting, kTemplateFileListSorting,
                                                kIdFileListSortingControl>;

}  // namespace kelo::dialogs
