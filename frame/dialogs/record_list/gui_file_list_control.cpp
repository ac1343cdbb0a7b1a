/*
 * Creates an option control through the host by its class id, which is the one thing each derived
 * class supplies.
 */
#include "frame/dialogs/record_list/gui_file_list_control.h"

#include <wx/window.h>

#include "platform/contracts/view_ids.h"

namespace kelo::dialogs {

bool CGuiFileListControl::Create(wxWindow* parent, const wxRect& rect, int id) {
  if (FAILED(host_.Create(clsid_, parent, id))) return false;
  // A host that has no window to offer still counts as success; just the sizing is skipped.
  if (wxWindow* window = host_.GetWindow()) window->SetSize(rect);
  return true;
}

CGuiFileListColumns::CGuiFileListColumns() : CGuiFileListControl(kelo::views::CLSID_ComGuiFileListColumns) {}

CGuiFileListFilter::CGuiFileListFilter() : CGuiFileListControl(kelo::views::CLSID_ComGuiFileListFilter) {}

CGuiFileListSorting::CGuiFileListSorting() : CGuiFileListControl(kelo::views::CLSID_ComGuiFileListSorting) {}

}  // namespace kelo::dialogs
