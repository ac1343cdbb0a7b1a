/*
 * Binds the hold on the hives to an object's lifetime: Commit releases it with the changes,
 * destruction without them.
 */
#include "platform/registry/change_batch.h"

#include "platform/registry/registry_access.h"

namespace kelo::registry {

ChangeBatch::ChangeBatch() : open_(detail::HoldHives()) {}

ChangeBatch::~ChangeBatch() {
  if (open_) detail::ReleaseHives(false);
}

LONG ChangeBatch::Commit() {
  if (!open_) return ERROR_SUCCESS;
  open_ = false;
  return detail::ReleaseHives(true);
}

}  // namespace kelo::registry
