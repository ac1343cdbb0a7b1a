// UnwrittenChildren: the children of one storage node that may hold property
// sets with changes not yet written into their elements, their own or their
// children's. A commit visits only these, so that its cost follows what
// changed rather than how many nodes the program has opened.
//
// A node marks itself when one of its sets is first opened to be written
// after a flush: it enters the list of its parent, and when that list was
// empty the parent enters the list above it, and so on towards the root.
// While a list is not empty its owner is in the list above, or a flush above
// took it out and is about to visit it; so marking stops at the first list
// that was not empty. A flush takes a list's entries out before it visits
// them and puts back those whose flush failed; the owner's flush fails with
// them, so its own parent puts it back in turn.
//
// Locking: mutex_ is taken last, after any node's lock, and alone: marking
// locks each list of the path in turn, never two at once, and calls nothing
// while it holds one. So a child marks itself while it holds its own lock
// without taking its parent's, which keeps locks parent before child.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/base/mutex.h"
#include "storage/generic/generic_helpers.h"

namespace kelo::storage {

class CComKeloStorage;

class UnwrittenChildren {
 public:
  using Link = BackLink<CComKeloStorage>;

  // The list of the node behind owner; above is its parent's list, null
  // for a root.
  UnwrittenChildren(std::shared_ptr<Link> owner, std::shared_ptr<UnwrittenChildren> above);

  UnwrittenChildren(const UnwrittenChildren&) = delete;
  UnwrittenChildren& operator=(const UnwrittenChildren&) = delete;

  // The owner's own sets hold changes: enters it in the lists above.
  void MarkOwner() KELO_EXCLUDES(mutex_);
  // Every entry, taken out, for a flush; an entry may be of a child that is
  // gone or no longer cached.
  std::vector<std::shared_ptr<Link>> TakeAll() KELO_EXCLUDES(mutex_);
  // An entry whose flush failed, put back so that the next commit tries it.
  void PutBack(std::shared_ptr<Link> child) KELO_EXCLUDES(mutex_);

 private:
  const std::shared_ptr<Link> owner_;
  const std::shared_ptr<UnwrittenChildren> above_;
  kelo::Mutex mutex_;
  std::unordered_set<std::shared_ptr<Link>> children_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::storage
