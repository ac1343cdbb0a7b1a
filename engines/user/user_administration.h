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
// The engine knows which index entry names the users it made or indexed
// since it opened the file (`known`): none for a user it made (its node name
// is new, so no entry can hold it until its first validation), and the one
// entry its validation made, which removed every other entry naming the
// node. Validating, renaming or deleting such a user then costs one index
// look-up instead of a walk over every entry; an entry known but found
// changed (the file was changed past the engine) brings the walk back.
//
// The caller holds the engine lock; the object lives for one call.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/contracts/user_interfaces.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_users.h"

namespace kelo::user {

// The group a user's group name points to through the group index; none
// when the name is empty or has no entry. Nothing is created.
kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreGroup> GroupOfUser(kelo::store::CKeloStoreFileUsers& file, const kelo::store::CKeloStoreUser& user);
// The user that the user index entry of the key names; invalid when the
// key is empty or has no entry. Nothing is created.
kelo::corelib::CKeloStorage UserOfEntry(kelo::store::CKeloStoreFileUsers& file, const CString& key);

// By a user's node name, the key of the one index entry that names it;
// empty for a user that no entry names.
using KnownUserEntries = std::map<std::string, std::string>;

class CUserAdministration {
 public:
  // `known`, when given, is the engine's map of the users whose entries it
  // knows; it outlives the object.
  explicit CUserAdministration(kelo::store::CKeloStoreFileUsers& file, KnownUserEntries* known = nullptr)
      : file_(file), known_(known) {}

  // The group list, made when absent; a list without groups first gets the
  // two default groups, each indexed.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreGroups> GetGroupsWithDefaults();

  // A new user (with its group choice list) or a new group of kind 3; the
  // default groups are made first when the list has none. The first user
  // of a file that may still get its first administrator is put in the
  // administrators' group (first_administrator.h). A new user's node name
  // is known to have no entry.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreUser> CreateUser();
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreGroup> CreateGroup();

  // A user, a group, the user list, the group list or the company (which
  // has nothing to check). E_NOTIMPL for any other storage (Result 0),
  // E_FAIL for an object of another file.
  HRESULT Validate(const kelo::corelib::CKeloStorage& storage, VARIANT* result, VARIANT* hint);
  // A user, or a group no user is in. E_FAIL for anything else.
  HRESULT Delete(const kelo::corelib::CKeloStorage& storage);
  // One element per user; with a filter (object name, right id) the users
  // whose group does not grant the right are VT_EMPTY.
  HRESULT GetUserList(VARIANT* list, const VARIANT& object, const VARIANT& right);
  // E_NOTIMPL for a storage of another kind.
  HRESULT GetPossibleOperations(const kelo::corelib::CKeloStorage& storage, ULONG* operations);

  // Sets every user's group choice list from the group index; users whose
  // group name is `oldName` (when not empty) get `newName`.
  void RefreshUsers(const CString& oldName, const CString& newName);

  // Whether a call wrote into the file, which the engine then commits.
  bool HasChanged() const { return changed_; }

 private:
  ValidationResults_t ValidateUser(const kelo::store::CKeloStoreUser& user);
  ValidationResults_t ValidateGroup(const kelo::store::CKeloStoreGroup& group);
  // Whether users are in the group: its name is theirs and the name's index
  // entry names this group (a second group of a taken name holds nobody).
  bool IsGroupInUse(const kelo::store::CKeloStoreGroup& group);
  bool IsIndexed(const kelo::store::CKeloStoreGroup& group);
  // Whether the node is a child of this file's section of that class.
  bool IsInSection(const kelo::corelib::CKeloStorage& node, LPCSTR sectionClass) const;
  // The index keys whose entries name the user's node: the known one (or
  // none) when the engine knows them and the index agrees, else found by a
  // walk over the index.
  std::vector<CString> UserEntriesOf(kelo::store::CKeloStoreUserIndices& indices, const CString& node) const;

  kelo::store::CKeloStoreFileUsers& file_;
  KnownUserEntries* known_;
  bool changed_ = false;
};

}  // namespace kelo::user
