/*
 * Answers a backup job's questions from the file-system handler, the engines and the user's
 * rights. The right check and the audit entry use the same object and right number, so the right
 * that was asked for is the one recorded. CloseDocumentWindows and AuditRemoval go through
 * RunServed, which blocks the calling worker for at most kServedWait; AddBackupAuditEntry does no
 * such hand-over and has to be on the GUI thread already.
 */
#include "frame/dialogs/backup/backup_data_app.h"

#include <functional>
#include <system_error>

#include "engines/protocol/protocol_ids.h"
#include "engines/protocol/engine_protocol_interfaces.h"
#include "frame/app/file_system_handler.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/sys/served_calls.h"
#include "platform/text/code_page.h"

namespace kelo::dialogs {

using kelo::protocol::IEngineProtocol;
using kelo::user::IUserSession;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;
using kelo::app::CFileSystemHandler;

// The day is the local one, so the same instant can give different days on machines in different
// time zones.
std::string Day(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[32] = {};
  std::strftime(text, sizeof(text), "%Y-%m-%d", &local);
  return text;
}

// The handler names the profile's files in ANSI texts; the jobs work with
// the file system's names.
fs::path FileOfKind(int kind) {
  return kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFileName(kind));
}

}  // namespace

// Each result other than kDone counts as not run, so callers cannot tell a timeout from a missing
// serving thread.
bool RunServed(const std::function<void()>& call, DWORD timeout) {
  return kelo::sys::ServedCalls::Instance().Call(call, timeout, nullptr) == kelo::sys::CallResult::kDone;
}

LPCSTR BackupRightObject() { return kelo::protocol::kObjectAuditTrail; }

std::string RemovalAuditText(std::time_t from, std::time_t to, const std::string& target, std::int64_t removed) {
  return "Backup " + Day(from) + " to " + Day(to) + " into " + target + ": " + std::to_string(removed) +
         " records removed";
}

CBackupDataApp::CBackupDataApp(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights,
                               kelo::app::ICommandBus* bus)
    : engines_(engines), rights_(rights), bus_(bus) {}

bool CBackupDataApp::HoldsRight(bool ask) {
  return rights_.IsRightEnabled(CComBSTR(BackupRightObject()), kRightChangeAuditTrail, ask);
}

fs::path CBackupDataApp::BaseFolder() { return FileOfKind(CFileSystemHandler::kindDatabase).parent_path(); }

std::vector<fs::path> CBackupDataApp::DataFiles() {
  std::vector<fs::path> files;
  for (int kind : {CFileSystemHandler::kindDatabase, CFileSystemHandler::kindUsers, CFileSystemHandler::kindSettings}) {
    const fs::path file = FileOfKind(kind);
    // With an error code is_regular_file does not throw: a file that cannot be examined is left
    // out like a missing one, and the next kind is still tried.
    std::error_code error;
    // A file the profile has not written yet (settings never committed) is not part of it.
    if (!file.empty() && fs::is_regular_file(file, error)) files.push_back(file);
  }
  return files;
}

std::string CBackupDataApp::BaseName() {
  return CFileSystemHandler::GetInstance()->GetBaseName(CFileSystemHandler::kindDatabase).GetString();
}

void CBackupDataApp::CloseDocumentWindows() {
  if (bus_ == nullptr) return;
  // The local copy lets the lambda capture the bus itself rather than this adapter.
  kelo::app::ICommandBus* bus = bus_;
  // Unserved, the run goes on with the windows open: they only read.
  RunServed([bus] { bus->SendCommand(kCmdCloseDocumentWindows); }, kServedWait);
}

// Not a silent query: it passes ask, so a user without the right may get the log-in first.
bool CBackupDataApp::MayRemoveBackedUp() { return HoldsRight(true); }

CManagedObjectPtr<kelo::backup::CRazuProtocol> CBackupDataApp::NewAuditExcerpt() {
  CComPtr<IEngineProtocol> protocol = engines_.Protocol();
  const fs::path live = FileOfKind(CFileSystemHandler::kindProtocol);
  const fs::path cache =
      kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindCache));
  std::error_code error;
  // The comma makes the error code the condition, not the result of create_directories, which is
  // false for a folder that already exists. The empty names are ruled out before it runs.
  if (!protocol || live.empty() || cache.empty() || (fs::create_directories(cache, error), error)) return nullptr;
  return MakeManaged<kelo::backup::CRazuProtocol>(protocol, live, cache);
}

bool CBackupDataApp::AuditRemoval(std::time_t from, std::time_t to, const std::string& target, std::int64_t removed) {
  const std::string text = RemovalAuditText(from, to, target, removed);
  bool written = false;
  const bool ran = RunServed([&] { written = AddBackupAuditEntry(engines_, rights_, text); }, kServedWait);
  // False covers both a call that was not served and an entry that the engine refused.
  return ran && written;
}

bool AddBackupAuditEntry(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights,
                         const std::string& text) {
  CComPtr<IEngineProtocol> protocol = engines.Protocol();
  IUserSession* session = rights.GetUserSession();
  if (!protocol || !session) return false;
  // The engine describes only storages; the run's text is the entry's remark.
  CComPtr<IDispatch> entry;
  // The steps depend on each other: SetRemark needs the entry that Add hands back. False does not
  // prove that nothing was added, since a failing SetRemark does not take the entry back.
  return SUCCEEDED(protocol->Add(session, CComBSTR(BackupRightObject()), kRightChangeAuditTrail, CComVariant(),
                                 CComVariant(), &entry)) &&
         entry &&
         SUCCEEDED(protocol->SetRemark(session, entry.Get(), CComBSTR(kelo::text::Utf8ToUtf16(text).c_str())));
}

}  // namespace kelo::dialogs
