/*
 * Records which nodes hold unflushed changes: marking walks the parent lists upward, a flush
 * drains a list with TakeAll, and PutBack returns the failures.
 */
#include "storage/generic/unwritten_children.h"

#include <utility>

namespace kelo::storage {

UnwrittenChildren::UnwrittenChildren(std::shared_ptr<Link> owner, std::shared_ptr<UnwrittenChildren> above)
    : owner_(std::move(owner)), above_(std::move(above)) {}

void UnwrittenChildren::MarkOwner() {
  const UnwrittenChildren* marked = this;
  for (UnwrittenChildren* list = above_.get(); list; list = list->above_.get()) {
    bool was_empty = false;
    {
      // The test and the insert share one lock, so only one of two concurrent markers sees the
      // list empty and climbs on.
      kelo::MutexLock hold(list->mutex_);
      was_empty = list->children_.empty();
      list->children_.insert(marked->owner_);
    }
    if (!was_empty) return;
    marked = list;
  }
}

std::vector<std::shared_ptr<UnwrittenChildren::Link>> UnwrittenChildren::TakeAll() {
  kelo::MutexLock hold(mutex_);
  std::vector<std::shared_ptr<Link>> taken(children_.begin(), children_.end());
  // A child marked after this finds the list empty and so climbs again.
  children_.clear();
  return taken;
}

void UnwrittenChildren::PutBack(std::shared_ptr<Link> child) {
  kelo::MutexLock hold(mutex_);
  children_.insert(std::move(child));
}

}  // namespace kelo::storage
