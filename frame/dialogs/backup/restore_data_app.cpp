/*
 * Answers the restore job from the file-system handler, the settings and the engines, keeping no
 * state of its own between calls. Path questions and the reading of a backup's settings file are
 * worked out on the calling thread, while calls that need the engines, the windows or the live
 * settings go as lambdas through RunServed, which waits for them up to kServedWait. Results come
 * back through captured locals whose starting values are the answer when the call was not run.
 * CloseDatabases has to come before the files are replaced and ReopenDatabases after, both working
 * on the files that the path methods name.
 */
#include "frame/dialogs/backup/restore_data_app.h"

#include <optional>
#include <system_error>
#include <utility>

#include "platform/contracts/storage_interfaces.h"
#include "engines/protocol/engine_protocol_interfaces.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/backup/jobs/ansi_path.h"
#include "frame/dialogs/backup/backup_data_app.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/corelib/system/file_helpers.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_devices.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreSettings;
using kelo::storage::smfSingleReader;
using kelo::user::IEngineUser;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreFileSettings;
using kelo::store::CKeloStoreSettingsDevices;

using kelo::database::IEngineDatabase;
using kelo::protocol::IEngineProtocol;
namespace {

namespace fs = std::filesystem;
using kelo::app::CFileSystemHandler;

// The handler names the profile's files in ANSI texts; the job works with
// the file system's names.
fs::path FileOfKind(int kind) {
  return kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFileName(kind));
}
fs::path FolderOfKind(int kind) {
  return kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFolder(kind));
}

}  // namespace

// The folder goes in as given: "/b" with true yields "Restore of /b: restored". The tests look for
// this exact text in the audit trail.
std::string RestoreAuditText(const std::string& backup_folder, bool restored) {
  return "Restore of " + backup_folder + (restored ? ": restored" : ": failed, nothing changed");
}

CRestoreDataApp::CRestoreDataApp(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights,
                                 kelo::app::ISettingsFile& settings, kelo::app::ICommandBus* bus,
                                 std::function<bool()> is_recording)
    : engines_(engines), rights_(rights), settings_(settings), bus_(bus), is_recording_(std::move(is_recording)) {}

// Each path is asked of the handler anew, so a changed profile folder shows at the next call.
fs::path CRestoreDataApp::RecordsFolder() { return FolderOfKind(CFileSystemHandler::kindRecords); }
fs::path CRestoreDataApp::DatabaseFile() { return FileOfKind(CFileSystemHandler::kindDatabase); }
fs::path CRestoreDataApp::UserFile() { return FileOfKind(CFileSystemHandler::kindUsers); }
fs::path CRestoreDataApp::AuditFile() { return FileOfKind(CFileSystemHandler::kindProtocol); }
// Only names the folder below the cache; nothing is created here.
fs::path CRestoreDataApp::WorkFolder() { return FolderOfKind(CFileSystemHandler::kindCache) / "restore"; }

bool CRestoreDataApp::IsRecording() {
  if (!is_recording_) return false;
  // Starts as true so that only an answer really given can say no: call not run gives yes, run
  // with false gives no.
  bool recording = true;
  const bool asked = RunServed([&] { recording = is_recording_(); }, kelo::dialogs::CBackupDataApp::kServedWait);
  return !asked || recording;
}

void CRestoreDataApp::CloseDatabases() {
  RunServed(
      [this] {
        // Windows go first, while the engines behind them are still open.
        if (bus_) bus_->SendCommand(kCmdCloseDocumentWindows);
        // An engine that is not there is skipped, and the others still close.
        if (CComPtr<IEngineProtocol> protocol = engines_.Protocol()) protocol->Close();
        if (CComPtr<IEngineUser> users = engines_.User()) users->Close();
        if (CComPtr<IEngineDatabase> database = engines_.Database()) database->Close();
      },
      kelo::dialogs::CBackupDataApp::kServedWait);
}

void CRestoreDataApp::ReopenDatabases() {
  RunServed(
      [this] {
        CFileSystemHandler* files = CFileSystemHandler::GetInstance();
        // Opened in the reverse of the closing order: database, users, protocol. The engines take
        // the handler's ANSI name as it is, without the NativePath conversion the job's paths get.
        if (CComPtr<IEngineDatabase> database = engines_.Database())
          database->Open(CComVariant(files->GetFileName(CFileSystemHandler::kindDatabase)));
        kelo::app::CEngineUser(engines_).OpenDefault();
        if (CComPtr<IEngineProtocol> protocol = engines_.Protocol())
          protocol->Open(CComVariant(files->GetFileName(CFileSystemHandler::kindProtocol)));
      },
      kelo::dialogs::CBackupDataApp::kServedWait);
}

// Reads the counter out of a settings file on disk, not the live settings. On false, *counter is
// left untouched, so the caller must check the result first.
bool CRestoreDataApp::ReadDeviceCounter(const fs::path& settings_file, long* counter) {
  // The store opens files by ANSI name, so a path for which AnsiPathOf has none counts as
  // unreadable.
  const std::optional<CString> path = kelo::backup::AnsiPathOf(settings_file);
  CKeloStoreFileSettings file;
  if (!path || !file.Open(*path, smfSingleReader, false)) return false;
  CManagedObjectPtr<CKeloStoreSettings> settings = file.GetSettings(false, false);
  CManagedObjectPtr<CKeloStoreSettingsDevices> devices = settings ? settings->GetDevices(false, false) : nullptr;
  if (!devices) return false;
  *counter = static_cast<long>(devices->GetValue4());
  return true;
}

// 0 stands for a missing devices section and for a call that was not run, as well as for a counter
// that is 0.
long CRestoreDataApp::LiveDeviceCounter() {
  long counter = 0;
  RunServed(
      [&] {
        CManagedObjectPtr<CKeloStoreSettings> settings = settings_.___GetSettings();
        CManagedObjectPtr<CKeloStoreSettingsDevices> devices = settings ? settings->GetDevices(false, false) : nullptr;
        if (devices) counter = static_cast<long>(devices->GetValue4());
      },
      kelo::dialogs::CBackupDataApp::kServedWait);
  return counter;
}

bool CRestoreDataApp::SetLiveDeviceCounter(long counter) {
  bool set = false;
  RunServed(
      [&] {
        CManagedObjectPtr<CKeloStoreSettings> settings = settings_.___GetSettings();
        CManagedObjectPtr<CKeloStoreSettingsDevices> devices = settings ? settings->GetDevices(true, false) : nullptr;
        // Commits only after the devices section took the value; otherwise the result stays false.
        // In the round-trip test the counter is 7 at the backup and 9 before the restore, and must
        // read 9 afterwards.
        set = devices && devices->SetValue4(static_cast<ULONG>(counter));
        if (set) settings_.CommitSettings();
      },
      kelo::dialogs::CBackupDataApp::kServedWait);
  return set;
}

// Restoring has no right of its own: it takes the one to change the audit trail, held on the
// backup object.
bool CRestoreDataApp::MayRestore() {
  return rights_.IsRightEnabled(CComBSTR(BackupRightObject()), kRightChangeAuditTrail, true);
}

bool CRestoreDataApp::AuditRestore(const std::string& backup_folder, bool restored) {
  const std::string text = RestoreAuditText(backup_folder, restored);
  bool written = false;
  const bool ran = RunServed([&] { written = AddBackupAuditEntry(engines_, rights_, text); },
                             kelo::dialogs::CBackupDataApp::kServedWait);
  // True needs both: the call was run and the entry was written.
  return ran && written;
}

}  // namespace kelo::dialogs
