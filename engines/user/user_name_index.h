// UserNameIndex: the user engine's own copy of the user file's two name
// indices, by index key (UserIndexKey): the node name of the user, and of
// the group, that the key's entry names; with the user and group lists the
// nodes are opened in. A look-up then reads one table the engine holds
// instead of the index entry's storage in the file, and opens only the
// node it answers, so that it touches the same little memory whatever the
// number of users.
//
// The copy is read from the file at the first look-up after it was made or
// dropped. The engine drops it with every call that may change the file's
// indices or sections (opening, closing, creating, validating, deleting,
// configuring, the maintenance); the file is held by one writer, so
// nothing else changes them, but a caller may write to the index through
// a storage the engine handed out: a key the copy lacks, or a node no
// longer in the file, is answered by the file's own index, and the copy is
// dropped when the file answers a node where the copy had none. An entry
// made to name another node that still exists is followed once the copy
// is next dropped.
//
// Not thread-safe: the engine lock guards it.
#pragma once

#include "engines/user/node_table.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_users.h"

namespace kelo::user {

class UserNameIndex {
 public:
  // Forgets the copy; the next look-up reads the file's indices again.
  void Drop();

  // The user of the full name, under any of the name's keys
  // (UserIndexKeys); invalid when none.
  kelo::corelib::CKeloStorage FindUser(kelo::store::CKeloStoreFileUsers& file, const CString& name);
  // The group a user's group name points to (GroupOfUser).
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreGroup> FindGroupOfUser(kelo::store::CKeloStoreFileUsers& file, const kelo::store::CKeloStoreUser& user);

 private:
  // The user whose index entry the key names; invalid when none.
  kelo::corelib::CKeloStorage FindUserByKey(kelo::store::CKeloStoreFileUsers& file, const CString& key);
  void LoadFrom(kelo::store::CKeloStoreFileUsers& file);

  bool loaded_ = false;
  NodeTable users_;
  NodeTable groups_;
  kelo::corelib::CKeloStorage user_list_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreGroups> group_list_;
};

}  // namespace kelo::user
