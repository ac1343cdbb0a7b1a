// Who may reach the files and folders the program keeps in its profile.
//
// An installation for one user keeps them for that user alone: folders
// 0700, files 0600, whatever mask the user started the program with. An
// installation for all users keeps them in the common folder, shared by the
// accounts that run the system through the group of its base folder:
// folders 0770 with the set-group-id bit, so that what is made below takes
// that group, files 0660; never anything for others. Both hold for what the
// program and the programs it starts make afterwards, since they come from
// the process's file mode mask.
#pragma once

#include <sys/types.h>

#include <string>

namespace kelo::app {

class CFileSystemHandler;

enum class ProfileReach { kUserAlone, kGroup };

struct ProfileAccess {
  mode_t mask = 077;         // the file mode mask of the process
  mode_t base_mode = 0700;   // the base folder's mode
};

// The access of an installation whose base folder lies under the shell
// folder `special_folder` (CSIDL_COMMON_APPDATA: for all users).
ProfileReach ReachOfSpecialFolder(int special_folder);
ProfileAccess AccessOf(ProfileReach reach, mode_t started_mask);

// Sets the process's file mode mask for the installation `files` names,
// then makes its base folder with the mode of that access, or gives it that
// mode when it is the process's own. Answers the problem for the user, or
// empty: the base folder could not be made, or one of another account is
// open to others, or the ANSI code page cannot hold its name (then nothing
// is made).
std::string ConfineProfile(const CFileSystemHandler& files);

// Why the profile cannot be used when the ANSI code page cannot hold the
// name of a path the profile's values configure, or of the folder its base
// folder lies below when none configures it (the path, as the file system
// names it, in the text); empty otherwise.
std::string UnheldDataFolderProblem(const CFileSystemHandler& files);

}  // namespace kelo::app
