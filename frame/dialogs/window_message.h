// CWindowMessage: the docked window of the main window that hosts the
// message view (control 4711). The frame hands the view's stream to the
// message writer; when logging is on (profile "Log"/"Enabled", default 1)
// the view also writes its lines into the log file it is given.
//
// GUI thread only.
#pragma once

#include <wx/panel.h>

#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/dispatch.h"
#include "platform/stg/storage.h"
#include "frame/app_windows/view_wrappers/view_wrappers.h"

namespace kelo::dialogs {

class CWindowMessage : public wxPanel {
 public:
  static constexpr int kIdView = 4711;

  CWindowMessage() = default;
  // Makes the window and the message view in it; a message view that is
  // not installed leaves the window empty (HasView is then false).
  bool Create(wxWindow* parent, wxWindowID id, const CString& log_file);

  bool HasView() const { return view_.IsCreated(); }
  // The view's faces; none when the view lacks them.
  CComPtr<IStream> GetViewStream() const { return view_.Query<IStream>(); }
  CComPtr<IDispatch> GetViewDispatch() const { return view_.Query<IDispatch>(); }

 private:
  kelo::app::CGuiMessageView view_;
};

}  // namespace kelo::dialogs
