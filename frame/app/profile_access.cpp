/*
 * Fits the process's file mode mask and the base folder's mode to the kind of installation. The
 * shell folder decides the reach, the reach decides mask and mode, and ConfineProfile applies them
 * in that order, mask first, so that what it makes is already covered. The first problem met ends
 * the work and comes back as text.
 */
#include "frame/app/profile_access.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/corelib/system/file_helpers.h"
#include "frame/app/file_system_handler.h"
#include "platform/sys/shell_folders.h"
#include "platform/text/code_page.h"

namespace kelo::app {

ProfileReach ReachOfSpecialFolder(int special_folder) {
  return special_folder == CSIDL_COMMON_APPDATA ? ProfileReach::kGroup : ProfileReach::kUserAlone;
}

ProfileAccess AccessOf(ProfileReach reach, mode_t started_mask) {
  // A stricter mask the user chose stays for one user; the group of an
  // installation for all users must be able to read and write.
  if (reach == ProfileReach::kGroup) return {007, 02770};
  // Bits are only added: a mask of 022 becomes 077, and 0177 stays 0177.
  return {static_cast<mode_t>((started_mask | 077) & 0777), 0700};
}

std::string UnheldDataFolderProblem(const CFileSystemHandler& files) {
  const std::string reason = kelo::corelib::UnheldPathReason() + ".";
  if (const int kind = files.GetUnheldConfiguredKind(); kind >= 0)
    return "The folder or file " + files.GetConfiguredNativePath(kind) + " that the profile value " +
           files.GetProfileValueName(kind) + " names cannot be used: " + reason;
  // A base folder of the profile's own leaves the data folder unused.
  if (!files.GetConfiguredNativePath(CFileSystemHandler::kindBase).empty()) return {};
  const std::string unheld = files.GetUnheldSpecialFolder();
  if (unheld.empty()) return {};
  return "The data folder below " + unheld + " cannot be used: " + reason;
}

std::string ConfineProfile(const CFileSystemHandler& files) {
  // umask tells the old mask only by setting a new one; the strict 077 holds until the right one
  // is known.
  const mode_t started_mask = ::umask(077);
  const ProfileAccess access = AccessOf(ReachOfSpecialFolder(files.GetPreferredSpecialFolder()), started_mask);
  ::umask(access.mask);
  if (std::string problem = UnheldDataFolderProblem(files); !problem.empty()) return problem;
  const CString base = files.GetFolder(CFileSystemHandler::kindBase);
  if (base.IsEmpty()) return {};
  const std::string folder = kelo::corelib::NativePath(base.GetString());
  // The outcome is judged by what the disk holds afterwards, so a folder that already exists
  // passes too.
  kelo::corelib::CFileHelpers::CreateFolderPath(base, false);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "The data folder " + folder + " cannot be made.";
  if (info.st_uid == ::geteuid()) {
    // The comparison includes the set-group-id bit: a shared folder found as 0770 differs from
    // 02770 and is changed.
    if ((info.st_mode & 07777) != access.base_mode && ::chmod(folder.c_str(), access.base_mode) != 0)
      return "The data folder " + folder + " cannot be closed to other accounts.";
  } else if ((info.st_mode & S_IRWXO) != 0) {
    // Another account's folder is only checked: 0750 passes, 0755 does not.
    return "The data folder " + folder + " is open to other accounts.";
  }
  return {};
}

}  // namespace kelo::app
