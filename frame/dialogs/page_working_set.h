// What a property-view page needs of the working set through which it
// edits a storage: the storage shown, whether the user may write it, the
// commit of the edits (write back, audit, commit the storage) and the
// discard before a cancel. The working sets with their auditors come from
// the configurator share of the frame, which derives them from this.
#pragma once

#include "corelib/storage_client/kelo_storage.h"
#include "corelib/system/managed_object.h"

namespace kelo::dialogs {

class IPageWorkingSet : public CManagedObject {
 public:
  virtual CKeloStorage GetStorage() const = 0;
  virtual bool IsWritable() const = 0;
  virtual bool Commit() = 0;
  virtual bool Discard() = 0;
  // The flag word the device wizard's pages set before binding.
  virtual void SetFlags(int flags) = 0;
};

}  // namespace kelo::dialogs
