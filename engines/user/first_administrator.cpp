/*
 * Decides from a mark on the root and from the user list whether a user file still awaits its
 * first administrator. The mark is tested first and outlasts the users; it is set once a user with
 * a certificate is found. Except for writing that mark, the functions only look things up and ask
 * for no section to be created.
 */
#include "engines/user/first_administrator.h"

#include "store/kelo_store_certificate.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_password.h"

namespace kelo::user {

using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUsers;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::storage::spdInvisible;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreUser;
namespace {

constexpr char kMarkName[] = "FirstAdministrator";

bool IsMarked(CKeloStoreFileUsers& file) {
  return file.GetStorage().GetProperty(kFirstAdministratorMade, sofNoCreate).GetValueULong() != 0;
}

}  // namespace

bool HoldsCertificate(CKeloStoreUser& user) {
  CManagedObjectPtr<CKeloStoreStrongRoom> strongRoom = user.GetStrongRoom(false, false);
  return strongRoom && strongRoom->GetCertificate(false, false);
}

bool IsFirstAdministratorPathOpen(CKeloStoreFileUsers& file) {
  // The mark is one property; counting the users walks the whole list, and
  // every file in use is marked.
  if (IsMarked(file)) return false;
  // A file without a user list counts as open, just like one whose list is empty.
  CManagedObjectPtr<CKeloStoreUsers> users = file.GetUsers(false, false);
  return !(users && users->HasUsers());
}

bool MarkFirstAdministrator(CKeloStoreFileUsers& file) {
  if (IsMarked(file)) return true;
  CManagedObjectPtr<CKeloStoreUsers> users = file.GetUsers(false, false);
  if (!users) return false;
  bool administered = false;
  // The walk stops at the first user that holds a certificate.
  for (auto user = users->GetFirst(); user && !administered; user = users->GetNext())
    administered = user->HasNode() && HoldsCertificate(*user);
  if (!administered) return false;
  // The value, which is what IsMarked tests, is written last: if naming or hiding the property
  // fails, the value is not set and a later call tries again.
  CKeloProperty mark = file.GetStorage().CreateProperty(kFirstAdministratorMade, sofNone);
  return mark.IsValid() && mark.SetName(kMarkName) && mark.SetDisplay(spdInvisible) &&
         mark.SetValueULong(1, false, true);
}

CString AdministratorsGroupName(CKeloStoreFileUsers& file) {
  CManagedObjectPtr<CKeloStoreGroups> groups = file.GetGroups(false, false);
  if (!groups) return CString();
  // The first group of this type in list order wins.
  for (auto group = groups->GetFirst(); group; group = groups->GetNext())
    if (group->GetType() == kelo::store::GROUP_TYPE_ADMINISTRATORS) return group->GetGroupName();
  return CString();
}

}  // namespace kelo::user
