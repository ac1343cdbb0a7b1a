/*
 * Pairs the entries of two list storages by name alone and turns each into one delete, update or
 * add. UpdateList walks snapshots from ListEntries, first the current list for deletions, then the
 * received one, and counts each outcome. The caller's IListOperations does the adding and
 * deleting, while UpdateEntry merges matches itself inside a working set.
 */
#include "frame/configurators/configuration_list_update.h"

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "frame/configurators/working_set_storage.h"

namespace kelo::configurators {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::MakeManaged;

namespace {

bool Holds(const CKeloStorage& list, const CKeloStorage& entry) {
  return list.GetStorage(entry.GetName().GetString(), sofNoCreate).IsValid();
}

void Keep(ListUpdateResult& result, const CString& message) {
  // Only the blank test uses the trimmed copy; the message is stored with its own spacing.
  CString trimmed = message;
  trimmed.Trim();
  if (!trimmed.IsEmpty()) result.messages.push_back(message);
}

bool UpdateEntry(const CKeloStorage& received, const CKeloStorage& current, IListOperations& operations) {
  // The working set opens before PrepareUpdate, so what that step changes also falls under the
  // commit or discard below.
  const auto working_set = MakeManaged<CWorkingSetStorage>(current, operations.MakeAuditor(), 0);
  if (!operations.PrepareUpdate(received, current)) {
    working_set->Discard();
    return false;
  }
  if (!current.Merge(received, true, false, false)) {
    working_set->Discard();
    return false;
  }
  return working_set->Commit();
}

}  // namespace

std::vector<CKeloStorage> ListEntries(const CKeloStorage& list) {
  std::vector<CKeloStorage> entries;
  if (!list.IsValid()) return entries;
  CKeloStorageEnumerator enumerator(list.GetStorageEnumerator());
  for (CKeloStorage child = enumerator.GetFirst(); child.IsValid(); child = enumerator.GetNext())
    entries.push_back(child);
  return entries;
}

bool RemovesEverything(const CKeloStorage& received, const CKeloStorage& current) {
  const std::vector<CKeloStorage> entries = ListEntries(current);
  if (entries.empty()) return false;
  for (const CKeloStorage& entry : entries)
    if (Holds(received, entry)) return false;
  return true;
}

ListUpdateResult UpdateList(const CKeloStorage& received, const CKeloStorage& current, IListOperations& operations) {
  ListUpdateResult result;
  // The loop runs over a snapshot, so Delete can take entries out of the list without disturbing
  // an enumerator.
  for (const CKeloStorage& entry : ListEntries(current)) {
    if (Holds(received, entry)) continue;
    CString message;
    if (operations.Delete(entry, message)) ++result.deleted;
    else ++result.failed;
    Keep(result, message);
  }
  // With A and B current and B and C received, A was deleted above, B is updated and C added.
  for (const CKeloStorage& entry : ListEntries(received)) {
    const CKeloStorage now = current.GetStorage(entry.GetName().GetString(), sofNoCreate);
    if (now.IsValid()) {
      if (UpdateEntry(entry, now, operations)) ++result.updated;
      else ++result.failed;
      continue;
    }
    CString message;
    if (operations.Add(entry, message)) ++result.added;
    else ++result.failed;
    Keep(result, message);
  }
  return result;
}

}  // namespace kelo::configurators
