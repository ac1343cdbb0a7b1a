#include "store/kelo_store_file.h"

#include "platform/atl/ccombstr.h"
#include "corelib/system/file_helpers.h"
#include "platform/stg/compound_file.h"

bool CKeloStoreFile::Create(ULONG mode) {
  if (!Attach(CKeloStorage::CreateTemporary(mode))) return false;
  return InitNewFile();
}

bool CKeloStoreFile::Open(LPCSTR path, ULONG mode, bool createIfMissing) {
  if (path == nullptr || *path == '\0') return false;
  m_mode = mode;
  m_storage = CKeloStorage();
  // Whatever exists at the path is opened, compound file or not, so that an
  // existing file is never replaced by a new one.
  if (SUCCEEDED(StgIsStorageFile(CComBSTR(path)))) {
    m_storage = CKeloStorage::OpenFile(path, mode);
    return m_storage.IsValid();
  }
  if (!createIfMissing) return false;
  if (!CFileHelpers::CreateFolderPath(path, true)) return false;
  m_storage = CKeloStorage::CreateFile(path, mode);
  if (!m_storage.IsValid()) return false;
  return InitNewFile();
}

bool CKeloStoreFile::Reopen() {
  if (!m_storage.IsValid()) return false;
  const CString path = m_storage.GetPath();
  if (path.IsEmpty()) return false;
  m_storage = CKeloStorage();
  return Open(path, m_mode, false);
}
