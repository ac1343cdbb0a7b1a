// Opening the user file by path, for the engine and for its maintenance:
// a file is made only where nothing exists; a file that is damaged or holds
// something else is left exactly as it is. A user file from before files
// carried their class (no class on the root, but sections of a user file
// in it) is taken and given the class.
#pragma once

#include "platform/atl/cstring.h"
#include "store/kelo_store_file_users.h"
#include "store/store_file_open.h"

namespace kelo::user {

// With `create` false a missing file answers kFailed.
kelo::engines::StoreFileOpen OpenUserFile(kelo::store::CKeloStoreFileUsers& file, const CString& path, bool create);

// Whether nothing exists at the path (no file, or no folder for it).
bool IsMissingFile(const CString& path);

}  // namespace kelo::user
