#include "store/kelo_store_object_users.h"

#include "store/default_rights.h"

namespace kelo::store {

namespace {

constexpr std::initializer_list<ULONG> kMostKinds = {3, 7, 1, 6, 2, 5, 4};

}  // namespace

KELO_PERMISSION_OBJECT(CKeloStoreObjectAudit, BuildStandardRights(GetStorageName(), {MODIFY}, kMostKinds))
KELO_PERMISSION_OBJECT(CKeloStoreObjectCompany,
                       BuildStandardRights(GetStorageName(), {MODIFY}, {3, 7, 1, 5, 4, 6, 2}))
KELO_PERMISSION_OBJECT(CKeloStoreObjectGroup, BuildStandardRights(GetStorageName(), {ADD, MODIFY, DELETE_}, kMostKinds))
KELO_PERMISSION_OBJECT(CKeloStoreObjectUserSettings, BuildStandardRights(GetStorageName(), {MODIFY}, kMostKinds))
KELO_PERMISSION_OBJECT(CKeloStoreObjectUser, BuildStandardRights(GetStorageName(), {ADD, MODIFY, DELETE_}, kMostKinds))
KELO_PERMISSION_OBJECT(CKeloStoreObjectApplication,
                       BuildRights(GetStorageName(), {START, END}, {{5, 1, true}, {4, 0, false}}))
KELO_PERMISSION_OBJECT(CKeloStoreObjectSecurity,
                       BuildRights(GetStorageName(), {LOG_ON, LOG_OFF}, {{4, 0, false}, {5, 1, true}}))

}  // namespace kelo::store
