#include "programs/kelo/window/modal_dialogs.h"

#include <wx/dialog.h>

#include <algorithm>

namespace kelo::frame {

bool CModalDialogs::EndAll() {
  // The innermost first: each loop returns into the one below it.
  for (auto dialog = open_.rbegin(); dialog != open_.rend(); ++dialog)
    if ((*dialog)->IsModal()) (*dialog)->EndModal(wxID_CANCEL);
  return IsAnyOpen();
}

int CModalDialogs::Enter(wxDialog* dialog) {
  open_.push_back(dialog);
  return wxID_NONE;
}

void CModalDialogs::Exit(wxDialog* dialog) {
  open_.erase(std::remove(open_.begin(), open_.end(), dialog), open_.end());
}

}  // namespace kelo::frame
