#include "store/kelo_store_file.h"

#include "platform/atl/ccombstr.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/stg/compound_file.h"

namespace kelo::store {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;

bool CKeloStoreFile::Create(ULONG mode) {
  if (!Attach(CKeloStorage::CreateTemporary(mode))) return false;
  return InitNewFile();
}

bool CKeloStoreFile::Open(LPCSTR path, ULONG mode, bool createIfMissing) {
  if (path == nullptr || *path == '\0') return false;
  mode_ = mode;
  storage_ = CKeloStorage();
  // Whatever exists at the path is opened, compound file or not, so that an
  // existing file is never replaced by a new one.
  if (SUCCEEDED(StgIsStorageFile(CComBSTR(path)))) {
    storage_ = CKeloStorage::OpenFile(path, mode);
    return storage_.IsValid();
  }
  if (!createIfMissing) return false;
  if (!CFileHelpers::CreateFolderPath(path, true)) return false;
  storage_ = CKeloStorage::CreateFile(path, mode);
  if (!storage_.IsValid()) return false;
  return InitNewFile();
}

bool CKeloStoreFile::Reopen() {
  if (!storage_.IsValid()) return false;
  const CString path = storage_.GetPath();
  if (path.IsEmpty()) return false;
  storage_ = CKeloStorage();
  return Open(path, mode_, false);
}

}  // namespace kelo::store
