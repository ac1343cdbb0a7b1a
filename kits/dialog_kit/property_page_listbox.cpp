/*
 * Fills a page's content area with one list box and can preselect its entry when there is no
 * choice to make.
 */
#include "kits/dialog_kit/property_page_listbox.h"

#include <wx/listbox.h>

#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {

wxListBox* CPropertyPageListbox::GetList() const { return GetControlAs<wxListBox>(kIdList); }

void CPropertyPageListbox::SelectSingle() {
  wxListBox* list = GetList();
  if (list && list->GetCount() == 1) list->SetSelection(0);
}

void CPropertyPageListbox::BuildContent(CControlDefinitions& list, int width, int height) {
  // LBS_SORT orders the entries by text, so positions need not follow the order of adding.
  list.Add("", WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_SORT | LBS_NOINTEGRALHEIGHT, 0, 0, width, height,
           kIdList, kClassListBox);
  GetAnchors().Add(kIdList, kTopLeft, kBottomRight);
}

}  // namespace kelo::dialogs
