/*
 * Stores a newly reported number and raises kFetchCycle with it, so a repeat after the fetch
 * starts nothing.
 */
#include "protocols/vavevovizu/working_set_vavevovizu_trophon.h"

#include "protocols/http/request_values.h"

namespace kelo::vavevovizu {

void CWorkingSetVavevovizuTrophon::SetLastCycle(const std::string& text) {
  if (!http::IsSafeSegment(text) || http::ReadInt64(text) == 0 || text == last_cycle_) return;
  last_cycle_ = text;
  flags_ |= kFetchCycle;
}

}  // namespace kelo::vavevovizu
