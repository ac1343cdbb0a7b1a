#include "export/layout/print_hint_page_offset_map.h"

namespace kelo::layout {

LONG CPrintHintPageOffsetMap::Lookup(ULONG page) const {
  const auto found = positions_.find(page);
  return found == positions_.end() ? 0 : found->second;
}

void CPrintHintPageOffsetMap::Set(ULONG page, LONG position, bool overwrite) {
  if (overwrite) {
    positions_[page] = position;
  } else {
    positions_.emplace(page, position);
  }
}

LONG CPrintHintPageOffsetMap::GetOrInsert(ULONG page, LONG default_position, bool insert) {
  const auto found = positions_.find(page);
  if (found != positions_.end()) return found->second;
  if (insert) positions_.emplace(page, default_position);
  return default_position;
}

}  // namespace kelo::layout
