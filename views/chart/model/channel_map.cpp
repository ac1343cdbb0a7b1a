/*
 * Stores curve sources under upper-cased names and derives the chart's time limits from them on
 * demand. Register and Find convert names the same way, so "Temp" finds "TEMP".
 */
#include "views/chart/model/channel_map.h"

#include "platform/text/code_page.h"
#include "views/chart/model/xgraph_data_points_storage.h"

namespace kelo::chart {
namespace {

// Dates of the years 100 to 9999.
constexpr double kFirstValidDate = -657434.0;
constexpr double kLastValidDate = 2958465.999999;

// A NaN fails both comparisons and so counts as no valid date.
bool IsValidDate(double value) { return value >= kFirstValidDate && value <= kLastValidDate; }

}  // namespace

int CChannelMap::Find(LPCSTR name) const {
  if (!name) return -1;
  auto found = entries_.find(kelo::text::ToUpperAnsi(name));
  return found == entries_.end() ? -1 : found->second.curve_index;
}

bool CChannelMap::Register(LPCSTR name, CXGraphDataPoints* source, int index) {
  if (!name) return false;
  entries_[kelo::text::ToUpperAnsi(name)] = Entry{index, source};
  return true;
}

// Looks at one end sample of each source, which relies on samples being in time order. Sources
// starting at 5.0 and 3.5 give 3.5 for the first time.
COleDateTime CChannelMap::ExtremeTime(bool first) const {
  bool any_points = false;
  bool any_valid = false;
  double extreme = 0.0;
  for (const auto& [name, entry] : entries_) {
    if (!entry.source) continue;
    int count = entry.source->GetCount();
    if (count <= 0) continue;
    any_points = true;
    double x = entry.source->GetPoint(first ? 0 : count - 1)->x;
    if (!IsValidDate(x)) continue;
    if (!any_valid || (first ? x < extreme : x > extreme)) extreme = x;
    any_valid = true;
  }
  COleDateTime result(extreme);
  if (any_points && !any_valid) result.SetStatus(COleDateTime::invalid);
  return result;
}

COleDateTime CChannelMap::FirstTime() const { return ExtremeTime(true); }
COleDateTime CChannelMap::LastTime() const { return ExtremeTime(false); }

void CChannelMap::SetTimeOffset(const COleDateTimeSpan& offset) {
  for (auto& [name, entry] : entries_) {
    // Sources of other types and null ones fail the cast and are skipped; a source registered
    // later needs another call.
    if (auto* storage = dynamic_cast<CXGraphDataPointsStorage*>(entry.source.Get())) storage->SetTimeOffset(offset);
  }
}

}  // namespace kelo::chart
