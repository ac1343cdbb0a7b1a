// The program's registry settings as a storage, so that the settings sheet
// can compare them before and after it ran and audit both states.
//
// The user key of the program (HKEY_CURRENT_USER\Software\<company>\<product>)
// becomes the storage: the value with enumeration index i
// becomes property 3 + i, named after the value (a text value its text, a
// DWORD its number; a value of another type gets no property but uses up
// its index); each sub-key becomes a child named after the key (a braced
// GUID under its compact name), filled the same way. A value whose name
// names a secret keeps only its name. The key "Windows" below the program's
// key, where windows keep their places, is left out. A key that does not
// open gives an empty storage.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/cstring.h"

namespace kelo::dialogs {

// A new temporary storage; invalid only when none could be made.
kelo::corelib::CKeloStorage TakeRegistrySnapshot();
// The same for any key below HKEY_CURRENT_USER.
kelo::corelib::CKeloStorage TakeRegistrySnapshot(const CString& user_key_path);

}  // namespace kelo::dialogs
