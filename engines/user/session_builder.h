// What a user session holds, made from the open user file: its name, its
// rights words and the audit settings it answers audit names from.
//
// Rights come from the permissions of the person's group (a user), of a
// temporary group of kind 5 (the company) or of kind 4 or 5 (nobody, with
// or without users in the file); the audit half from the file's audit
// settings, or temporary ones at level 1. Nobody holds no rights of user
// administration but adding and modifying users, and those only while the
// file may still get its first administrator (first_administrator.h). A
// person whose log-on was proven is never locked
// out of user administration: when no user with a certificate may modify
// users, the proven person may. Without a company section the rights stay
// empty and no session is made. Nothing is written to the file.
#pragma once

#include <functional>
#include <memory>

#include "platform/atl/cstring.h"
#include "engines/user/rights_and_audits_map.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_users.h"

namespace kelo::user {

enum class SessionOwner { kNobody, kUser, kCompany };

struct SessionContent {
  CString name;
  std::shared_ptr<CRightsAndAuditsMap> rights = std::make_shared<CRightsAndAuditsMap>();
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreAudits> audits;
};

// The group a user's group name points to in the file (GroupOfUser, or the
// engine's copy of the group index that answers the same).
using GroupFinder = std::function<kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreGroup>(const kelo::store::CKeloStoreUser&)>;

// `person` is the user's node for kUser and unused otherwise; `groupOf`
// finds the groups of users of `file`.
SessionContent BuildSession(kelo::store::CKeloStoreFileUsers& file, SessionOwner owner, const kelo::corelib::CKeloStorage& person,
                            const GroupFinder& groupOf);

}  // namespace kelo::user
