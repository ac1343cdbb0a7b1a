// SpoolDocument: hands a finished document (PDF or PostScript) to a
// printer of the printing system as one job, in the background. The
// printer is looked up by its name (the system's default printer, else
// its first, for an empty name; a virtual one only by its name), the
// document goes to its queue, and `done` learns how it went once the queue
// has taken the job or refused it, or once no such printer turned up. The
// document's file is removed then.
//
// GUI thread; `done` runs there, always after SpoolDocument has returned,
// and holds nothing of the caller's windows.
#pragma once

#include <wx/cmndata.h>

#include <functional>
#include <string>

#include "platform/atl/cstring.h"

namespace kelo::app {

struct SpoolJob {
  std::string printer;  // empty: the default printer
  std::string document;
  std::string title;  // the job's name in the queue
  // Copies, collation and both sides, with the desktop's own settings of
  // the printer where it gave them.
  wxPrintData settings;
};

struct SpoolResult {
  bool sent = false;
  CString message;  // for the user, when it was not sent
};

void SpoolDocument(SpoolJob job, std::function<void(const SpoolResult&)> done);

}  // namespace kelo::app
