#include "engines/user/session_builder.h"

#include <string_view>
#include <vector>

#include "engines/user/first_administrator.h"
#include "engines/user/user_administration.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::user {

using kelo::store::CKeloStoreObjectGroup;
using kelo::store::CKeloStoreObjectUser;
using kelo::store::CKeloStoreObjectUserSettings;
using kelo::store::CKeloStoreUser;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreUsers;

using kelo::store::CKeloStoreAudits;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreObjects;
using kelo::store::CKeloStorePermissions;
namespace {

using kelo::store::GROUP_TYPE_GRANTED;
using kelo::store::GROUP_TYPE_REFUSED;

constexpr ULONG kTemporaryAuditLevel = 1;

// Every right (enumerated property) of every object of a permission list,
// into one half of the map.
template <class Put>
void ReadObjects(CKeloStoreObjects& objects, Put put) {
  for (auto object = objects.GetFirst(); object; object = objects.GetNext()) {
    const CString name = object->GetName();
    ULONG id = 0;
    ULONG value = 0;
    for (bool more = object->GetFirstRight(&id, &value); more; more = object->GetNextRight(&id, &value))
      put(name, id, value);
  }
}

void AddRightsOf(CRightsAndAuditsMap& map, CKeloStoreGroup& group) {
  CManagedObjectPtr<CKeloStorePermissions> permissions = group.GetPermissions(false, false, group.GetType());
  if (!permissions) return;
  ReadObjects(*permissions, [&](const CString& object, ULONG id, ULONG value) { map.SetRight(object, id, value); });
}

// A group of the kind over a storage of its own, with the kind's defaults.
void AddRightsOfKind(CRightsAndAuditsMap& map, ULONG kind) {
  CKeloStorage temporary = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!temporary.IsValid() || !temporary.SetClass(CKeloStoreGroup::GetClassId())) return;
  CKeloStoreGroup group(temporary);
  if (!group.SetDefaults(kind)) return;
  AddRightsOf(map, group);
}

// The session's own copy of the file's audit settings, or temporary ones at
// level 1 without them. A copy, so that a session neither follows later
// changes nor keeps the file open after the engine closed it.
CManagedObjectPtr<CKeloStoreAudits> AuditsOf(CKeloStoreFileUsers& file) {
  CKeloStorage temporary = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!temporary.IsValid()) return nullptr;
  if (CManagedObjectPtr<CKeloStoreAudits> held = file.GetAudits(false, false, 0)) {
    if (!temporary.AddCopyOf(held->GetStorage(), true)) return nullptr;
    CManagedObjectPtr<CKeloStoreAudits> copy =
        MakeManaged<CKeloStoreAudits>(temporary.GetStorage(CKeloStoreAudits::GetClassId(), sofNone));
    return copy->HasNode() ? copy : nullptr;
  }
  if (!temporary.SetClass(CKeloStoreAudits::GetClassId())) return nullptr;
  CManagedObjectPtr<CKeloStoreAudits> audits = MakeManaged<CKeloStoreAudits>(temporary);
  if (!audits->SetDefaults(kTemporaryAuditLevel)) return nullptr;
  return audits;
}

// Whether some user who can log on (holds a certificate) may modify users.
bool SomeoneMayModifyUsers(CKeloStoreFileUsers& file, const GroupFinder& groupOf) {
  CManagedObjectPtr<CKeloStoreUsers> users = file.GetUsers(false, false);
  if (!users) return false;
  const CString usersObject = CKeloStoreObjectUser::GetStorageName();
  for (auto user = users->GetFirst(); user; user = users->GetNext()) {
    if (!user->HasNode() || !HoldsCertificate(*user)) continue;
    CManagedObjectPtr<CKeloStoreGroup> group = groupOf(*user);
    if (!group) continue;
    CRightsAndAuditsMap rights;
    AddRightsOf(rights, *group);
    if (rights.GetRight(usersObject, CKeloStoreObjectUser::MODIFY) == kRightYes) return true;
  }
  return false;
}

void FillNobody(CKeloStoreFileUsers& file, CKeloStoreCompany& company, SessionContent& content) {
  content.name = company.GetName();
  CManagedObjectPtr<CKeloStoreUsers> users = file.GetUsers(false, false);
  const ULONG kind = users && users->HasUsers() ? GROUP_TYPE_REFUSED : GROUP_TYPE_GRANTED;
  // Kind 5 is taken only while the file has no user, so there is no user's
  // group to narrow it down by.
  AddRightsOfKind(*content.rights, kind);
}

// Nobody administers no users, groups or user settings; only while the
// file may still get its first administrator, nobody may add and modify a
// user (first_administrator.h).
void DropUserAdministration(CKeloStoreFileUsers& file, CRightsAndAuditsMap& map) {
  const bool first_administrator = IsFirstAdministratorPathOpen(file);
  const LPCSTR users = CKeloStoreObjectUser::GetStorageName();
  const LPCSTR objects[] = {users, CKeloStoreObjectGroup::GetStorageName(),
                            CKeloStoreObjectUserSettings::GetStorageName()};
  for (LPCSTR object : objects)
    for (ULONG id = 4; id <= 6; ++id) {
      const bool kept = first_administrator && object == users &&
                        (id == CKeloStoreObjectUser::ADD || id == CKeloStoreObjectUser::MODIFY);
      if (!kept && map.GetRight(object, id) != kRightNo) map.SetRight(object, id, kRightNo);
    }
}

}  // namespace

SessionContent BuildSession(CKeloStoreFileUsers& file, SessionOwner owner, const CKeloStorage& person,
                            const GroupFinder& groupOf) {
  SessionContent content;
  CManagedObjectPtr<CKeloStoreCompany> company = file.GetCompany(false, false);
  if (!company) return content;

  switch (owner) {
    case SessionOwner::kUser: {
      const CKeloStoreUser user(person);
      content.name = user.GetFullName(true);
      if (CManagedObjectPtr<CKeloStoreGroup> group = groupOf(user))
        AddRightsOf(*content.rights, *group);
      else
        AddRightsOfKind(*content.rights, GROUP_TYPE_REFUSED);
      break;
    }
    case SessionOwner::kCompany:
      content.name = company->GetName();
      AddRightsOfKind(*content.rights, GROUP_TYPE_GRANTED);
      break;
    case SessionOwner::kNobody:
      FillNobody(file, *company, content);
      DropUserAdministration(file, *content.rights);
      break;
  }

  content.audits = AuditsOf(file);
  if (content.audits)
    ReadObjects(*content.audits, [&](const CString& object, ULONG id, ULONG value) {
      content.rights->SetAudit(object, id, value);
    });

  const CString usersObject = CKeloStoreObjectUser::GetStorageName();
  if (owner != SessionOwner::kNobody && !content.rights->IsEmpty() &&
      content.rights->GetRight(usersObject, CKeloStoreObjectUser::MODIFY) == kRightNo && !SomeoneMayModifyUsers(file, groupOf))
    content.rights->SetRight(usersObject, CKeloStoreObjectUser::MODIFY, kRightYes);
  return content;
}

}  // namespace kelo::user
