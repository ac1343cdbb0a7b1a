/*
 * Hands the folder to the option control at the start and tells the control to commit on OK,
 * skipping either step when the control is absent; the template bodies live here rather than in
 * the header, so the instantiations at the end provide their code to the linker.
 */
#include "frame/dialogs/record_list/dialog_file_list_columns.h"

#include "kits/dialog_kit/dialog_ids.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::dialogs {

using kelo::views::file_list::IGuiFileListColumns;
using kelo::views::file_list::IGuiFileListSorting;

template <class Face, class Control, UINT kTemplate, int kControlId>
void CDialogFileListCommitting<Face, Control, kTemplate, kControlId>::Start() {
  if (CComPtr<Face> control = QueryControl<Face>())
    control->SetFolder(CComBSTR(GetPath().GetString()), GetFileType(), CComVariant());
}

template <class Face, class Control, UINT kTemplate, int kControlId>
void CDialogFileListCommitting<Face, Control, kTemplate, kControlId>::OnOK() {
  if (CComPtr<Face> control = QueryControl<Face>()) control->Commit();
  EndDialog(IDOK);
}

// These match the extern template lines in the header; a further dialog of this kind needs such a
// pair of its own.
template class CDialogFileListCommitting<IGuiFileListColumns, CGuiFileListColumns, kTemplateFileListColumns,
                                         kIdFileListColumnsControl>;
template class CDialogFileListCommitting<IGuiFileListSorting, CGuiFileListSorting, kTemplateFileListSorting,
                                         kIdFileListSortingControl>;

}  // namespace kelo::dialogs
