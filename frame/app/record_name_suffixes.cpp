/*
 * Remembers, under one lock, the next suffix to try for each base; a full map is emptied when a
 * new base arrives.
 */
#include "frame/app/record_name_suffixes.h"

namespace kelo::app {

unsigned long CRecordNameSuffixes::First(const std::string& base) const {
  kelo::MutexLock hold(lock_);
  const auto found = next_.find(base);
  return found == next_.end() ? 0 : found->second;
}

void CRecordNameSuffixes::Taken(const std::string& base, unsigned long suffix) {
  kelo::MutexLock hold(lock_);
  if (next_.size() >= kMaxBases && next_.find(base) == next_.end()) next_.clear();
  unsigned long& next = next_[base];
  // Reports may come out of order: after 5, a late 3 leaves 6.
  if (suffix + 1 > next) next = suffix + 1;
}

}  // namespace kelo::app
