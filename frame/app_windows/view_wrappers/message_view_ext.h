// CGuiMessageViewExt: the message view that also writes its lines into the
// program's log file. Tolerates a control without IGuiMessageView2.
//
// GUI thread only.
#pragma once

#include "frame/app_windows/view_wrappers/view_wrappers.h"

namespace kelo::app {

class CGuiMessageViewExt : public CGuiMessageView {
 public:
  // An empty name changes nothing. True when the control took the file.
  bool SetLog(const CString& file_name);
  // Hands the program's log file to the control unless the profile's
  // "Log"/"Enabled" turns logging off.
  bool AttachLogFile();
};

}  // namespace kelo::app
