// What a property-view page needs of the working set through which it
// edits a storage: the storage shown, whether the user may write it, the
// commit of the edits (write back, audit, commit the storage) and the
// discard before a cancel. The working sets with their auditors come from
// the configurator share of the frame, which derives them from this.
#pragma once

#include "frame/app_windows/view_wrappers/view_working_set.h"

namespace kelo::dialogs {

// The storage and its write permission are the view's working set.
class IPageWorkingSet : public kelo::app::IViewWorkingSet {
 public:
  virtual bool Commit() = 0;
  virtual bool Discard() = 0;
  // The flag word the device wizard's pages set before binding.
  virtual void SetFlags(int flags) = 0;
};

}  // namespace kelo::dialogs
