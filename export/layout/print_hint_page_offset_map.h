// CPrintHintPageOffsetMap: per page, the position from which a stage or a
// content continues on that page (a property index, a row index, a byte
// offset: what a position counts is its owner's business), so that any page
// can be laid out again on its own.
//
// The protocol: at the start of page n, GetOrInsert(n, 0, true) gives the
// start (0 on the stage's first page, since the first call inserts 0); when
// the page is full, Set(n + 1, next, true) tells the next page where to go
// on. The entry of a page is inserted once and overwritten only by the page
// before it, so laying a page out again starts where it started before.
#pragma once

#include <map>

#include "platform/base/wintypes.h"

namespace kelo::layout {

class CPrintHintPageOffsetMap {
 public:
  bool Contains(ULONG page) const { return positions_.count(page) != 0; }
  // 0 when the page has no entry.
  LONG Lookup(ULONG page) const;
  // Stores the position when overwrite is set or the page has none yet.
  void Set(ULONG page, LONG position, bool overwrite);
  // The stored position; without one, the default (stored first when insert
  // is set).
  LONG GetOrInsert(ULONG page, LONG default_position, bool insert);

 private:
  std::map<ULONG, LONG> positions_;
};

}  // namespace kelo::layout
