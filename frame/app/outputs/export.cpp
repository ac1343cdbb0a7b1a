#include "frame/app/outputs/export.h"

#include "platform/com/class_factory.h"
#include "platform/corelib/system/file_helpers.h"
#include "frame/app/app_message.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/workers/thread_cache.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

namespace kelo::app {

using kelo::store::CKeloStoreDevice;
using kelo::security::ISecuritySession;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreRecord;

using kelo::exports::IExport;

namespace {

constexpr UINT kMsgExportMissing = 7103;
constexpr ULONG kSettingsMode = 1;

}  // namespace

CComPtr<IExport> CExport::CreateModule() {
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(GetModuleProgId(), &clsid))) return nullptr;
  CComPtr<IExport> module;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&module))))
    return nullptr;
  return module;
}

CString CExport::ChooseTarget(DWORD flags, CKeloStorage& options) {
  if ((flags & kInteractive) == 0 || GetDialogMode() < 0) return GetDefaultFileName();
  IDialogProvider* dialogs = window_ ? window_->GetDialogProvider() : nullptr;
  if (!dialogs) return CString();
  CString filter;
  filter.LoadString(GetFilter());
  // The dialog proposes where the direct export would write, so that Enter
  // alone files the document beside the record's other outputs.
  CString path = GetDefaultFileName();
  if (!dialogs->ChooseExportFile(GetDialogMode(), filter, FileDialogFilterExtension(GetFilter()), path, options))
    return CString();
  return path;
}

bool CExport::Execute(DWORD flags) {
  target_.Empty();
  const CKeloStorage source = GetSource();
  if (!source.IsValid()) return false;
  CKeloStorage options;
  const CString chosen = ChooseTarget(flags, options);
  if (chosen.IsEmpty()) return false;
  target_ = CThreadCache::GetCachedPath(chosen);
  // Today's folder of a device is there only once something was written
  // into it today.
  CFileHelpers::CreateFolderPath(target_, true);
  CComPtr<IExport> module = CreateModule();
  if (!module) return false;
  CKeloStorage settings = CKeloStorage::CreateTemporary(kSettingsMode);
  if (!settings.IsValid() ||
      !settings.CreateProperty(kelo::exports::kJobStoragePathProperty).SetValueString(target_, false, true))
    return false;
  PrepareSettings(settings);
  if (options.IsValid()) settings.AddCopyOf(options, true);
  std::unique_ptr<IExportWait> wait = BeginWait();
  // Without its wait window the module does not run, and the user is told
  // that the file did not come out.
  if (!wait) {
    ReportMissing(flags);
    return false;
  }
  // A module that found something wrong answers a failure, and a file of an
  // earlier export may still be there: either way the file did not come out.
  const bool exported = RunModule(*module, settings, source, flags);
  wait.reset();
  if (!exported || !CFileHelpers::FileExists(target_)) ReportMissing(flags);
  return false;
}

CUserSession::Holder CExport::GetUserSession() {
  CUserSession::Holder session;
  CUserSession::Create(session, false);
  return session;
}

std::unique_ptr<IExportWait> CExport::BeginWait() const {
  IDialogProvider* dialogs = window_ ? window_->GetDialogProvider() : nullptr;
  if (!dialogs) return std::make_unique<IExportWait>();
  CString caption;
  caption.LoadString(GetWaitCaption());
  return dialogs->BeginExportWait(caption);
}

bool CExport::RunModule(IExport& module, const CKeloStorage& settings, const CKeloStorage& source, DWORD flags) {
  CUserSession::Holder session = GetUserSession();
  if (!session) return false;
  DWORD wanted = kSessionKeepPrevious | kSessionDefaultLogin;
  if ((flags & kNoLoginPrompt) == 0) wanted |= kSessionInteractive;
  CUserSession::EnsureForExport(session, wanted);
  // Only a person signs: the session of nobody holds the company's, whose
  // key stays locked, and a module that cannot sign what it was asked to
  // sign writes nothing at all.
  ISecuritySession* security = session->HasNamedUser() ? session->GetSecurityInterface() : nullptr;
  return SUCCEEDED(module.Export(settings.GetDispatch(), security, source.GetDispatch()));
}

void CExport::ReportMissing(DWORD flags) const {
  if (window_) WriteAppMessage(*window_, kMsgExportMissing, target_);
  if ((flags & kInteractive) == 0) return;
  IDialogProvider* dialogs = window_ ? window_->GetDialogProvider() : nullptr;
  if (!dialogs) return;
  CString format;
  format.LoadString(kMsgExportMissing);
  format.Replace("%1", target_);
  dialogs->ShowMessageBox(format, MB_OK);
}

CString RecordOutputFileName(const CKeloStorage& record, int kind) {
  if (!record.IsValid()) return CString();
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record).GetDevice();
  if (!device) return CString();
  CFileSystemHandler* files = CFileSystemHandler::GetInstance();
  CString path = files->GetDeviceFolder(device->GetStorage(), kind, true);
  if (path.IsEmpty()) return CString();
  CFileHelpers::AppendPath(path, CFileHelpers::GetFileTitle(files->GetRecordFileName(record, false, 0)),
                           kelo::corelib::kPathSeparator);
  CFileHelpers::SetExtension(path, files->GetExtension(kind));
  return path;
}

}  // namespace kelo::app
