/*
 * Passes a log file name to the control through IGuiMessageView2, with AttachLogFile checking the
 * profile before it goes through SetLog.
 */
#include "frame/app_windows/view_wrappers/message_view_ext.h"

#include "platform/contracts/view_interfaces.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/profile_settings.h"

namespace kelo::app {

using kelo::views::IGuiMessageView2;

bool CGuiMessageViewExt::SetLog(const CString& file_name) {
  if (file_name.IsEmpty()) return false;
  CComPtr<IGuiMessageView2> view = Query<IGuiMessageView2>();
  return view && SUCCEEDED(view->SetLog(CComVariant(file_name)));
}

bool CGuiMessageViewExt::AttachLogFile() {
  // A profile without this entry counts as enabled, because the default is 1.
  if (!CProfileSettings::GetProfileInt("Log", "Enabled", 1)) return false;
  return SetLog(CFileSystemHandler::GetInstance()->GetFileName(CFileSystemHandler::kindLog));
}

}  // namespace kelo::app
