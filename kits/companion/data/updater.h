// The updater of the database set (the program `dbu`): makes the five
// files in the data folder, keyed, with the schema, or brings files of
// schema 1.6 or 1.6.2 to 1.6.1 with every row kept, and then leaves
// DBUpdState at 1. "UpdFreshOrLegacy" also keys a file an older
// installation wrote without key. A file that opens neither with the key
// nor (legacy) without one, or a set of another major version, is left
// untouched and the run fails.
//
// The files it makes are the controller's group's to write too (the
// assignment programs of the practice's other accounts write the set):
// kSetFileMode under the umask, so 0660 under the controller's 007; a file
// that is there keeps its mode, a legacy file keyed anew the one it had.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "kits/companion/data/data_log.h"
#include "kits/companion/data/database_key.h"

namespace kelo::controller::data {

// Exit codes of the program.
inline constexpr int kUpdateDone = 0;
inline constexpr int kUpdateBadArguments = 1;
inline constexpr int kUpdateNoKey = 2;
inline constexpr int kUpdateFileFailed = 3;
inline constexpr int kUpdateForeignVersion = 4;
inline constexpr int kUpdateStateNotWritten = 5;

// The mode of a file of the set that the updater makes, before the umask.
inline constexpr mode_t kSetFileMode = 0660;

// mode: "UpdFreshOrLegacy" or "UpdWithDBVersionCheck".
int UpdateDatabaseSet(std::string_view mode, const std::filesystem::path& folder, const DatabaseSecrets& secrets,
                      const DataLog& log);

}  // namespace kelo::controller::data
