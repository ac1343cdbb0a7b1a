/*
 * Passes the chosen page, and the question whether the window may close, to the user view.
 */
#include "frame/views/doc_user.h"

#include "frame/views/view_user.h"

namespace kelo::views {

void CDocUser::SetPreselectedPage(int page) {
  page_ = page;
  if (CViewUser* view = FindView<CViewUser>())
    view->CallAfter([this, view] {
      // Compares before use, as the view may be gone when the posted call runs.
      if (FindView<CViewUser>() == view) view->OnCommand(ID_CMD_PRESELECTED_PAGE_CHANGED);
    });
}

bool CDocUser::SaveModified() {
  CViewUser* view = FindView<CViewUser>();
  return view ? view->CanClose() : true;
}

}  // namespace kelo::views
