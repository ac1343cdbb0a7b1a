// CBackupDataApp: what a backup job needs of the application, answered by
// the application core and its engines: the database, user and settings
// files where the file-system handler puts them, the product's base name,
// the right of the logged-in user and the audit entry of a run that
// removed records. The document windows are closed by the window layer,
// reached through the command bus.
//
// The jobs call CloseDocumentWindows and AuditRemoval on their worker; both
// are handed to the thread that serves calls (the GUI thread) and waited
// for, since the session and the windows belong to it. The others are
// asked on the GUI thread.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/app/command_bus.h"
#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"
#include "frame/backup/jobs/backup_data.h"
#include "platform/base/wintypes.h"

namespace kelo::dialogs {

// The right that guards removing backed-up records, trimming the audit
// trail and restoring a backup: changing the audit trail.
inline constexpr ULONG kRightChangeAuditTrail = 4;
LPCSTR BackupRightObject();
// The audit text of a run that removed records.
std::string RemovalAuditText(std::time_t from, std::time_t to, const std::string& target, std::int64_t removed);
// On the GUI thread: one entry of the backup right with the text (UTF-8,
// as the paths of the file system in it are).
bool AddBackupAuditEntry(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights,
                         const std::string& text);
// Runs the call on the thread that serves calls (at once on that thread)
// and waits for it; false when it did not run: no thread serves, or the
// time passed first.
bool RunServed(const std::function<void()>& call, DWORD timeout);
// The command that has the main window close its document windows.
inline constexpr UINT kCmdCloseDocumentWindows = 32904;

class CBackupDataApp : public kelo::backup::IBackupData {
 public:
  // All three outlive the adapter; bus may be null (nothing to close).
  CBackupDataApp(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights,
                 kelo::app::ICommandBus* bus);

  // Whether the logged-in user holds the backup right; with ask, a user
  // without it is offered the log-in first.
  bool HoldsRight(bool ask);

  std::filesystem::path BaseFolder() override;
  std::vector<std::filesystem::path> DataFiles() override;
  std::string BaseName() override;
  void CloseDocumentWindows() override;
  bool MayRemoveBackedUp() override;
  bool AuditRemoval(std::time_t from, std::time_t to, const std::string& target, std::int64_t removed) override;
  // Over the live audit trail of the audit-trail engine; its buffers go to
  // the profile's cache folder.
  kelo::corelib::CManagedObjectPtr<kelo::backup::CRazuProtocol> NewAuditExcerpt() override;

  // How long a worker waits for the GUI thread to take its call.
  static constexpr DWORD kServedWait = 30000;

 private:
  const kelo::app::CEngineServices& engines_;
  kelo::app::IUserRights& rights_;
  kelo::app::ICommandBus* bus_;
};

}  // namespace kelo::dialogs
