// CMapChanges: the storage and property changes the property view has
// heard of and not yet applied, one pending change per object, applied in
// the order the objects were first reported.
//
// Merging: a pending NONE or UPDATE takes the new type; a pending INSERT
// followed by a DELETE becomes a DELETE; every other pair keeps what is
// pending. The map holds a reference to every object it queues, so that
// an identity cannot be reused by another object while it waits.
#pragma once

#include <deque>
#include <map>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::views::property {

class CMapChanges {
 public:
  virtual ~CMapChanges() = default;

  // True when the queue was empty before and is not after.
  bool AddStorageChange(const kelo::corelib::CKeloStorage& storage, LONG type);
  bool AddPropertyChange(const kelo::corelib::CKeloProperty& property, LONG type);
  // The first queued change, forgotten; false when there is none.
  bool Pop(LONG& type, kelo::corelib::CKeloStorage& storage, kelo::corelib::CKeloProperty& property);
  bool IsEmpty() const { return queue_.empty(); }

 private:
  struct Pending {
    LONG type = 0;
    kelo::corelib::CKeloStorage storage;
    kelo::corelib::CKeloProperty property;
  };
  bool Add(IUnknown* identity, LONG type, const kelo::corelib::CKeloStorage* storage, const kelo::corelib::CKeloProperty* property);

  std::map<IUnknown*, Pending> pending_;
  std::deque<IUnknown*> queue_;
};

}  // namespace kelo::views::property
