#include "programs/kelo/window/frame_services.h"

#include <wx/app.h>

#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"
#include "kits/dialog_kit/message_writer.h"
#include "programs/kelo/window/main_frame.h"

namespace kelo::frame {

using kelo::database::IEngineDatabase;
using kelo::user::IEngineUser;

using kelo::app::CProfileSettings;

namespace {

// The changes stay in memory and a later commit may keep them, but the user
// must not take them as saved: the message list says so without holding up
// whatever commits, the end of a session too.
void ReportDatabaseNotSaved() {
  CString text;
  text.LoadString(kelo::app::kMsgDatabaseNotSaved);
  if (kelo::dialogs::CMessageWriter* writer = kelo::dialogs::CMessageWriter::GetInstance()) writer->WriteMessage(text);
}

}  // namespace

void CFrameServices::RequestCommit(UINT flags) {
  // Callers are in the middle of their own change: the commit runs after it.
  if (!wxTheApp) return;
  wxTheApp->CallAfter([this, flags] {
    if (auto* frame = dynamic_cast<CMainFrame*>(main_window_)) frame->CommitStores(flags);
    else Commit(flags, engines_, settings_);
  });
}

void CFrameServices::Commit(UINT flags, const kelo::app::CEngineServices& engines,
                            kelo::app::ISettingsFile& settings) {
  if (flags & kCommitDatabase)
    if (CComPtr<IEngineDatabase> database = engines.Database(); database && FAILED(database->Commit()))
      ReportDatabaseNotSaved();
  if (flags & kCommitSettings) settings.CommitSettings();
  if (flags & kCommitUsers)
    if (CComPtr<IEngineUser> users = engines.User()) users->Commit();
  // The audit trail writes every entry through; kCommitProtocol asks nothing more.
}

CString CFrameServices::GetBaseFolder() {
  return kelo::app::CFileSystemHandler::GetInstance()->GetFolder(kelo::app::CFileSystemHandler::kindBase);
}

CString CFrameServices::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR default_value) {
  return CProfileSettings::GetProfileString(section, entry, default_value);
}

bool CFrameServices::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
  return CProfileSettings::WriteProfileString(section, entry, value);
}

int CFrameServices::GetProfileInt(LPCSTR section, LPCSTR entry, int default_value) {
  return CProfileSettings::GetProfileInt(section, entry, default_value);
}

bool CFrameServices::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
  return CProfileSettings::WriteProfileInt(section, entry, value);
}

}  // namespace kelo::frame
