/*
 * Commits a valid working copy, then renews its snapshot if that succeeded.
 */
#include "frame/dialogs/working_copy_set.h"

namespace kelo::dialogs {

bool CWorkingCopySet::Commit() {
  if (!GetStorage().IsValid() || !CommitStorage()) return false;
  return TakeSnapshot();
}

}  // namespace kelo::dialogs
