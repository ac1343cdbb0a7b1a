/*
 * Opens or creates the user file and keeps a foreign file from being taken for one. OpenUserFile
 * settles the missing-file case first, then hands path, mode, class id and HoldsUserFileSections
 * to the shared OpenStoreFile, so that a user file can also be recognised by its contents.
 */
#include "engines/user/user_file_open.h"

#include "platform/atl/ccombstr.h"
#include "platform/stg/compound_file.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_users.h"
#include "store/kelo_store_users_indices.h"

namespace kelo::user {

using kelo::store::CKeloStoreAudits;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreUserSettings;
using kelo::store::CKeloStoreUsers;
using kelo::store::CKeloStoreUsersIndices;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

using kelo::store::CKeloStoreFileUsers;
namespace {

// The engine opens the file as its one writer; the views read through the
// storages it hands out.
constexpr ULONG kUserFileMode = smfSingleWriter;

// One known section is enough: a root holding nothing but a groups section passes, an empty root
// does not.
bool HoldsUserFileSections(const CKeloStorage& root) {
  const LPCSTR sections[] = {CKeloStoreCompany::GetClassId(),      CKeloStoreUsers::GetClassId(),
                             CKeloStoreGroups::GetClassId(),       CKeloStoreUsersIndices::GetClassId(),
                             CKeloStoreAudits::GetClassId(),       CKeloStoreUserSettings::GetClassId()};
  CKeloStorageEnumerator children(root.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    for (LPCSTR section : sections)
      if (child.IsClass(section)) return true;
  return false;
}

}  // namespace

bool IsMissingFile(const CString& path) {
  // Any other answer, such as S_FALSE for a file that is no compound file, counts as present.
  const HRESULT kind = StgIsStorageFile(CComBSTR(path.GetString()));
  return kind == STG_E_FILENOTFOUND || kind == STG_E_PATHNOTFOUND;
}

kelo::engines::StoreFileOpen OpenUserFile(CKeloStoreFileUsers& file, const CString& path, bool create) {
  // Tested before OpenStoreFile, which gets no create flag and so could not tell that a missing
  // file must not be made.
  if (!create && IsMissingFile(path)) return kelo::engines::StoreFileOpen::kFailed;
  return kelo::engines::OpenStoreFile(file, path, kUserFileMode, CKeloStoreFileUsers::GetClassId(),
                                      &HoldsUserFileSections);
}

}  // namespace kelo::user
