#include "engines/user/user_name_index.h"

#include "engines/user/user_administration.h"
#include "store/kelo_store_users_indices.h"

namespace kelo::user {

void UserNameIndex::Drop() {
  loaded_ = false;
  users_.clear();
  groups_.clear();
  user_list_ = CKeloStorage();
  group_list_ = nullptr;
}

CKeloStorage UserNameIndex::FindUser(CKeloStoreFileUsers& file, const CString& key) {
  LoadFrom(file);
  const std::string* node = Find(users_, key);
  if (node) {
    CKeloStorage user = user_list_.GetStorage(node->c_str(), sofNone);
    if (user.IsValid()) return user;
  }
  CKeloStorage filed = UserOfEntry(file, key);
  if (node || filed.IsValid()) Drop();
  return filed;
}

CManagedObjectPtr<CKeloStoreGroup> UserNameIndex::FindGroupOfUser(CKeloStoreFileUsers& file,
                                                                  const CKeloStoreUser& user) {
  const CString key = user.GetGroupKey();
  if (key.IsEmpty()) return nullptr;
  LoadFrom(file);
  const std::string* node = Find(groups_, key);
  if (node) {
    CManagedObjectPtr<CKeloStoreGroup> group = group_list_->GetGroup(node->c_str());
    if (group && group->HasNode()) return group;
  }
  CManagedObjectPtr<CKeloStoreGroup> filed = GroupOfUser(file, user);
  if (node || filed) Drop();
  return filed;
}

const std::string* UserNameIndex::Find(const Table& table, const CString& key) {
  if (key.IsEmpty()) return nullptr;
  const auto found = table.find(key.str());
  return found != table.end() ? &found->second : nullptr;
}

void UserNameIndex::LoadFrom(CKeloStoreFileUsers& file) {
  if (loaded_) return;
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
      users_.emplace(entry->GetName().str(), entry->GetUserStorageName().str());
  }
  CManagedObjectPtr<CKeloStoreGroupIndices> groupEntries = groups ? indices->GetGroupIndices(false, false) : nullptr;
  if (groupEntries) {
    group_list_ = groups;
    for (auto entry = groupEntries->GetFirst(); entry; entry = groupEntries->GetNext())
      groups_.emplace(entry->GetName().str(), entry->GetGroupStorageName().str());
  }
}

}  // namespace kelo::user
