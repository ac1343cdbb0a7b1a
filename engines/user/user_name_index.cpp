/*
 * Answers look-ups of users and groups by name from tables held in memory, and falls back on the
 * file's own index when they give nothing usable. Both public finders turn a name into its index
 * keys, let LoadFrom fill the tables if needed, and open the node found in the kept list. An
 * answer that had to come from the file drops the whole copy, so the next look-up reads it afresh.
 */
#include "engines/user/user_name_index.h"

#include <vector>

#include "engines/user/user_administration.h"
#include "store/kelo_store_users_indices.h"

namespace kelo::user {

using kelo::store::CKeloStoreGroupIndices;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreUserIndices;
using kelo::store::CKeloStoreUsers;
using kelo::store::CKeloStoreUsersIndices;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreUser;

using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreGroup;

// Lets go of the two lists as well, so that this index holds no storage of the file after a drop.
void UserNameIndex::Drop() {
  loaded_ = false;
  users_.Clear();
  groups_.Clear();
  user_list_ = CKeloStorage();
  group_list_ = nullptr;
}

CKeloStorage UserNameIndex::FindUser(CKeloStoreFileUsers& file, const CString& name) {
  for (const kelo::store::UserIndexKeyChoice& choice : kelo::store::UserIndexKeys(name)) {
    // FindUserByKey may drop the copy between two keys; the next pass then loads it again.
    CKeloStorage user = FindUserByKey(file, choice.key);
    // Another page's key may be another name's: only the name's own counts.
    if (user.IsValid() && (!choice.needs_name_check || CKeloStoreUser(user).GetIndexName() == name)) return user;
  }
  return CKeloStorage();
}

CKeloStorage UserNameIndex::FindUserByKey(CKeloStoreFileUsers& file, const CString& key) {
  LoadFrom(file);
  const char* node = users_.Find(key.str());
  if (node) {
    CKeloStorage user = user_list_.GetStorage(node, sofNone);
    if (user.IsValid()) return user;
  }
  // The file answers a user the copy did not: the copy is behind it. An
  // entry naming a node the file lacks keeps the copy, which agrees.
  CKeloStorage filed = UserOfEntry(file, key);
  if (filed.IsValid()) Drop();
  return filed;
}

CManagedObjectPtr<CKeloStoreGroup> UserNameIndex::FindGroupOfUser(CKeloStoreFileUsers& file,
                                                                  const CKeloStoreUser& user) {
  const CString name = user.GetGroupName();
  const std::vector<kelo::store::UserIndexKeyChoice> keys = kelo::store::UserIndexKeys(name);
  // A name without keys points to no group, and the file is not read for it.
  if (keys.empty()) return nullptr;
  LoadFrom(file);
  for (const kelo::store::UserIndexKeyChoice& choice : keys) {
    const char* node = groups_.Find(choice.key.str());
    if (!node) continue;
    CManagedObjectPtr<CKeloStoreGroup> group = group_list_->GetGroup(node);
    // An entry whose group is gone or bears another name does not end the search; the next key is
    // tried.
    if (group && group->HasNode() && (!choice.needs_name_check || group->GetGroupName() == name)) return group;
  }
  CManagedObjectPtr<CKeloStoreGroup> filed = GroupOfUser(file, user);
  if (filed) Drop();
  return filed;
}

void UserNameIndex::LoadFrom(CKeloStoreFileUsers& file) {
  if (loaded_) return;
  // Set before reading, so that a file without indices is not searched again at each look-up until
  // the next Drop.
  loaded_ = true;
  // A table without its list stays empty, so that every look-up goes to
  // the file.
  CManagedObjectPtr<CKeloStoreUsers> users = file.GetUsers(false, false);
  CManagedObjectPtr<CKeloStoreGroups> groups = file.GetGroups(false, false);
  CManagedObjectPtr<CKeloStoreUsersIndices> indices = file.GetUsersIndices(false, false);
  if (!indices) return;
  CManagedObjectPtr<CKeloStoreUserIndices> userEntries = users ? indices->GetUserIndices(false, false) : nullptr;
  if (userEntries) {
    user_list_ = users->GetStorage();
    for (auto entry = userEntries->GetFirst(); entry; entry = userEntries->GetNext())
      users_.Add(entry->GetName().str(), entry->GetUserStorageName().str());
  }
  CManagedObjectPtr<CKeloStoreGroupIndices> groupEntries = groups ? indices->GetGroupIndices(false, false) : nullptr;
  if (groupEntries) {
    // Must be set whenever groups_ gets an entry: FindGroupOfUser uses it untested after a hit.
    group_list_ = groups;
    for (auto entry = groupEntries->GetFirst(); entry; entry = groupEntries->GetNext())
      groups_.Add(entry->GetName().str(), entry->GetGroupStorageName().str());
  }
}

}  // namespace kelo::user
