#include "parsers/framework/stage_markers.h"

CStageMarker* CStageMarkers::Add(ULONG code) {
  if (!m_markers.empty() && (!m_markers.back() || m_markers.back()->GetCode() == code)) return nullptr;
  m_markers.emplace_back(new CStageMarker(code));
  return m_markers.back().Get();
}

ULONGLONG CStageMarkers::GetTotal(ULONG code) const {
  ULONGLONG total = 0;
  const CStageMarker* previous = nullptr;
  for (const auto& marker : m_markers) {
    if (previous != nullptr && previous->GetCode() == code && marker->GetCode() != code &&
        marker->GetTime() >= previous->GetTime()) {
      total += marker->GetTime() - previous->GetTime();
    }
    previous = marker.Get();
  }
  return total;
}
