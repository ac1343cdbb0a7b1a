// The message window's list: a virtual list over the message log's
// entries, so that a long run's log costs no copies; Refresh after each
// new entry. Each row shows its level's icon from the small image list the
// main window gives it (the six level icons in their order), none without.
#pragma once

#include <wx/listctrl.h>

#include "programs/orlan/core/message_log.h"

namespace kelo::orlan {

class LogList : public wxListCtrl {
 public:
  LogList(wxWindow* parent, const MessageLog& log);

  // Follows the log: one row per entry, the newest in view.
  void Follow();
  // The row's level icon; -1 for none.
  int OnGetItemImage(long item) const override;

 protected:
  wxString OnGetItemText(long item, long column) const override;

 private:
  const MessageLog& log_;
};

}  // namespace kelo::orlan
