// Brings a current list of named storages (the devices or the links) in
// line with a received one: a current entry whose name the received list
// lacks is deleted, one of a received name is updated in place through a
// working set, so its audit entry holds exactly what changed (nothing for
// an unchanged entry), and a received entry of a new name is added.
// Adding and deleting, with their audit entries, belong to the engines and
// come through the operations; a failure of one entry does not stop the
// others.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/configurators/auditor.h"

namespace kelo::configurators {

class IListOperations {
 public:
  virtual ~IListOperations() = default;
  virtual bool Add(const kelo::corelib::CKeloStorage& received, CString& message) = 0;
  virtual bool Delete(const kelo::corelib::CKeloStorage& current, CString& message) = 0;
  // The auditor of one updated entry; none leaves the update unaudited.
  virtual kelo::corelib::CManagedObjectPtr<CAuditor> MakeAuditor() = 0;
  // Work on the current entry before the received one is merged into it
  // (the devices exchange whole sections); false fails the update.
  virtual bool PrepareUpdate(const kelo::corelib::CKeloStorage& received, const kelo::corelib::CKeloStorage& current) { return true; }
};

struct ListUpdateResult {
  int updated = 0;
  int added = 0;
  int deleted = 0;
  int failed = 0;
  // The engines' texts, blank ones left out, in the order they came.
  std::vector<CString> messages;
};

// The named children of a list storage, in its order.
std::vector<kelo::corelib::CKeloStorage> ListEntries(const kelo::corelib::CKeloStorage& list);

// Whether the update would delete every entry of a non-empty current list.
bool RemovesEverything(const kelo::corelib::CKeloStorage& received, const kelo::corelib::CKeloStorage& current);

ListUpdateResult UpdateList(const kelo::corelib::CKeloStorage& received, const kelo::corelib::CKeloStorage& current, IListOperations& operations);

}  // namespace kelo::configurators
