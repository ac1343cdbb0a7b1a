/*
 * Keeps a cycle's stage changes in order and sums the time between neighbouring markers.
 */
#include "parsers/framework/stage_markers.h"

namespace kelo::parsers {

using kelo::corelib::MakeManaged;

CStageMarker* CStageMarkers::Add(ULONG code) {
  if (!markers_.empty() && (!markers_.back() || markers_.back()->GetCode() == code)) return nullptr;
  markers_.push_back(MakeManaged<CStageMarker>(code));
  return markers_.back().Get();
}

ULONGLONG CStageMarkers::GetTotal(ULONG code) const {
  ULONGLONG total = 0;
  const CStageMarker* previous = nullptr;
  for (const auto& marker : markers_) {
    // The last marker has no successor, so its stage adds nothing yet: code 2 at 100 and code 3 at
    // 400 give 300 for 2, 0 for 3.
    if (previous != nullptr && previous->GetCode() == code && marker->GetCode() != code &&
        marker->GetTime() >= previous->GetTime()) {
      total += marker->GetTime() - previous->GetTime();
    }
    previous = marker.Get();
  }
  return total;
}

}  // namespace kelo::parsers
