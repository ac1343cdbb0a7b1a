/*
 * Ties a part of the user file to a working set that commits through the user engine. GetChanges
 * and Discard both have CAuditor::CollectChanges compare the live storage with the snapshot, then
 * walk the resulting list. Without a valid snapshot GetChanges reports nothing and Discard has
 * nothing to undo.
 */
#include "frame/dialogs/users/user_file_working_set.h"

#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/auditors.h"

namespace kelo::dialogs {

using configurators::CCollectionChanges;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

// The base is initialised before services_, so the auditor has to be made from the parameter, not
// the member.
CUserFileWorkingSet::CUserFileWorkingSet(const CKeloStorage& storage, LPCSTR object, bool is_list,
                                         const AuditServices& services)
    : CWorkingSetStorage(storage, configurators::MakeAuditorFor(object, is_list, services.engines, services.rights), 0),
      services_(services),
      is_list_(is_list) {}

bool CUserFileWorkingSet::CommitStorage() { return kelo::app::CEngineUser(services_.engines).Commit(); }

std::vector<CUserFileWorkingSet::Change> CUserFileWorkingSet::GetChanges() const {
  std::vector<Change> changes;
  if (!is_list_ || !GetSnapshot().IsValid()) return changes;
  CCollectionChanges listed;
  configurators::CAuditor::CollectChanges(GetStorage(), GetSnapshot(), listed, 0);
  std::vector<Change> removed;
  for (const CCollectionChanges::Entry* entry = listed.GetFirst(); entry; entry = listed.GetNext()) {
    // True asks for the entry as it stands in the list, false for the snapshot's copy. An entry
    // found on both sides counts as changed only when Compare does not match the two.
    const CKeloStorage now = listed.GetStorage(entry, true);
    if (entry->change == CCollectionChanges::kAdded)
      changes.push_back({kAdded, now});
    else if (entry->change == CCollectionChanges::kRemoved)
      removed.push_back({kRemoved, listed.GetStorage(entry, false)});
    else if (!now.Compare(listed.GetStorage(entry, false), nullptr))
      changes.push_back({kChanged, now});
  }
  // The removed entries follow the entries still in the list.
  changes.insert(changes.end(), removed.begin(), removed.end());
  return changes;
}

bool CUserFileWorkingSet::Discard() {
  const CKeloStorage storage = GetStorage();
  const CKeloStorage snapshot = GetSnapshot();
  if (!snapshot.IsValid()) return true;
  bool restored = storage.Merge(snapshot, true, true, true);
  if (!is_list_) return restored;
  // Merging puts values back but no entry that was removed; the user
  // engine's validation indexes a restored entry again.
  CCollectionChanges listed;
  configurators::CAuditor::CollectChanges(storage, snapshot, listed, configurators::kCollectOmitKept);
  for (const CCollectionChanges::Entry* entry = listed.GetFirst(); entry; entry = listed.GetNext()) {
    if (entry->change != CCollectionChanges::kRemoved) continue;
    const bool added = storage.AddCopyOf(listed.GetStorage(entry, false), true);
    // Looked up by name after the copy is added, because the engine has to validate the entry
    // inside the list, not the snapshot's copy.
    const CKeloStorage back = added ? storage.GetStorage(entry->name.GetString(), sofNoCreate) : CKeloStorage();
    kelo::app::UserValidationResult result;
    // restored stands last so that an earlier failure does not short-circuit the validation of
    // this entry.
    restored = back.IsValid() && kelo::app::CEngineUser(services_.engines).Validate(back, &result) && restored;
  }
  return restored;
}

}  // namespace kelo::dialogs
