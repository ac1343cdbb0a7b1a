// CUserInputFilter: tells the activity hook about every key press, mouse
// click, wheel turn and mouse move the program receives, whichever window
// gets it, so that the automatic log-out counts from the user's last input.
// Installed by the main window for its lifetime; GUI thread only.
#pragma once

#include <wx/eventfilter.h>

#include "platform/corelib/system/managed_object.h"
#include "frame/app/active_hook.h"

namespace kelo::frame {

class CUserInputFilter : public wxEventFilter {
 public:
  // Installs itself; the hook is shared with the window that asks it.
  explicit CUserInputFilter(kelo::corelib::CManagedObjectPtr<kelo::app::CActiveHook> hook);
  ~CUserInputFilter() override;
  CUserInputFilter(const CUserInputFilter&) = delete;
  CUserInputFilter& operator=(const CUserInputFilter&) = delete;

  int FilterEvent(wxEvent& event) override;

 private:
  kelo::corelib::CManagedObjectPtr<kelo::app::CActiveHook> hook_;
};

}  // namespace kelo::frame
