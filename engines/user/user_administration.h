// CUserAdministration: what the user engine does for the administration
// pages on the open user file: the default groups, the validation of users
// and groups with the two name indices, the deletion of users and groups,
// the users' group choice lists, the user list by right and the operations
// an object allows.
//
// The indices hold one entry per name: the key (UserIndexKey) names the
// entry, the entry names the node of its user or group. A user or group
// whose name changed moves its entry to the new key when it is validated,
// so that the old name is free again. An object of another file is never
// indexed into this one.
//
// A user made by this engine has a node name no index entry can hold until
// its first validation indexes it; the engine keeps those names (`fresh`),
// so that validating or deleting such a user costs one index look-up
// instead of a walk over every entry.
//
// The caller holds the engine lock; the object lives for one call.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "contracts/user_interfaces.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_users.h"

namespace kelo::user {

// The group a user's group name points to through the group index; none
// when the name is empty or has no entry. Nothing is created.
CManagedObjectPtr<CKeloStoreGroup> GroupOfUser(CKeloStoreFileUsers& file, const CKeloStoreUser& user);

class CUserAdministration {
 public:
  // `fresh`, when given, is the engine's set of the node names of users it
  // made that nothing has indexed yet; it outlives the object.
  explicit CUserAdministration(CKeloStoreFileUsers& file, std::set<std::string>* fresh = nullptr)
      : file_(file), fresh_(fresh) {}

  // The group list, made when absent; a list without groups first gets the
  // two default groups, each indexed.
  CManagedObjectPtr<CKeloStoreGroups> GetGroupsWithDefaults();

  // A new user (with its group choice list) or a new group of kind 3; the
  // default groups are made first when the list has none. The first user
  // of a file that may still get its first administrator is put in the
  // administrators' group (first_administrator.h). A new user's node name
  // goes into the fresh set.
  CManagedObjectPtr<CKeloStoreUser> CreateUser();
  CManagedObjectPtr<CKeloStoreGroup> CreateGroup();

  // A user, a group, the user list, the group list or the company (which
  // has nothing to check). E_NOTIMPL for any other storage (Result 0),
  // E_FAIL for an object of another file.
  HRESULT Validate(const CKeloStorage& storage, VARIANT* result, VARIANT* hint);
  // A user, or a group no user is in. E_FAIL for anything else.
  HRESULT Delete(const CKeloStorage& storage);
  // One element per user; with a filter (object name, right id) the users
  // whose group does not grant the right are VT_EMPTY.
  HRESULT GetUserList(VARIANT* list, const VARIANT& object, const VARIANT& right);
  // E_NOTIMPL for a storage of another kind.
  HRESULT GetPossibleOperations(const CKeloStorage& storage, ULONG* operations);

  // Sets every user's group choice list from the group index; users whose
  // group name is `oldName` (when not empty) get `newName`.
  void RefreshUsers(const CString& oldName, const CString& newName);

  // Whether a call wrote into the file, which the engine then commits.
  bool HasChanged() const { return changed_; }

 private:
  ValidationResults_t ValidateUser(const CKeloStoreUser& user);
  ValidationResults_t ValidateGroup(const CKeloStoreGroup& group);
  // Whether users are in the group: its name is theirs and the name's index
  // entry names this group (a second group of a taken name holds nobody).
  bool IsGroupInUse(const CKeloStoreGroup& group);
  bool IsIndexed(const CKeloStoreGroup& group);
  // Whether the node is a child of this file's section of that class.
  bool IsInSection(const CKeloStorage& node, LPCSTR sectionClass) const;
  // The index keys whose entries name the user's node: none for a fresh
  // user, else found by a walk over the index.
  std::vector<CString> UserEntriesOf(CKeloStoreUserIndices& indices, const CString& node) const;

  CKeloStoreFileUsers& file_;
  std::set<std::string>* fresh_;
  bool changed_ = false;
};

}  // namespace kelo::user
