/*
 * Passes a filter to the option control at the start and takes the edited one back on OK.
 */
#include "frame/dialogs/record_list/dialog_file_list_filter.h"

#include "kits/dialog_kit/dialog_ids.h"
#include "platform/atl/ccombstr.h"

namespace kelo::dialogs {

using kelo::views::file_list::IGuiFileListFilter;

CDialogFileListFilter::CDialogFileListFilter()
    : CDialogFileListOption(kTemplateFileListFilter, kIdFileListFilterControl,
                            std::make_unique<CGuiFileListFilter>()) {}

void CDialogFileListFilter::Start() {
  CComPtr<IGuiFileListFilter> control = QueryControl<IGuiFileListFilter>();
  if (!control) return;
  control->SetFolder(CComBSTR(GetPath().GetString()), GetFileType(), CComVariant());
  control->SetFilter(filter);
}

void CDialogFileListFilter::OnOK() {
  if (CComPtr<IGuiFileListFilter> control = QueryControl<IGuiFileListFilter>()) {
    // The answer goes into a local first, so a failed call leaves `filter` untouched. With no
    // control at all, OK closes and `filter` stays as the caller set it.
    CComVariant chosen;
    if (FAILED(control->GetFilter(&chosen))) return;
    filter = chosen;
  }
  EndDialog(IDOK);
}

}  // namespace kelo::dialogs
