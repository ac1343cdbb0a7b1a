// Creates captions and boolean options on a node, naming them from the
// module's store manager by the node's class.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStorePropertyFactory : public CKeloStore {
 public:
  CKeloStorePropertyFactory() = default;
  explicit CKeloStorePropertyFactory(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  // A name id of 0 is looked up; false when there is none.
  bool AddCaption(ULONG display, UINT nameId, ULONG id);
  // Ids of 0 are looked up; the option is described and set only when both
  // its name and its format are known.
  bool AddBoolean(ULONG id, bool value, ULONG display, UINT nameId, UINT formatId);
};

}  // namespace kelo::store
