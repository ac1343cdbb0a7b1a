// What a property view needs of the working set through which it edits a
// storage: the storage shown and whether the user may write it.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::app {

class IViewWorkingSet : public kelo::corelib::CManagedObject {
 public:
  virtual kelo::corelib::CKeloStorage GetStorage() const = 0;
  virtual bool IsWritable() const = 0;
};

}  // namespace kelo::app
