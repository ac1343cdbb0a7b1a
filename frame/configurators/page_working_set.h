// What a property-view page needs of the working set through which it
// edits a storage: the storage shown, whether the user may write it, the
// commit of the edits (audit, commit the storage, renew the snapshot) and
// the discard before a cancel, which puts the snapshot's state back.
// CWorkingSet implements it; the pages hold it by CManagedObjectPtr.
#pragma once

#include "frame/app_windows/view_wrappers/view_working_set.h"

namespace kelo::configurators {

// The storage and its write permission are the view's working set.
class IPageWorkingSet : public kelo::app::IViewWorkingSet {
 public:
  virtual bool Commit() = 0;
  virtual bool Discard() = 0;
  // The flag word of the working set (CWorkingSet's flags).
  virtual void SetFlags(int flags) = 0;
};

}  // namespace kelo::configurators
