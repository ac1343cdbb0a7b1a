// CChannelMap: every curve source the chart knows, by channel name, with
// the curve index it was registered under. Names compare without regard to
// case (they are kept upper-cased in the ANSI code page) and are ordered by
// their bytes. The map holds a reference to each source.
#pragma once

#include <map>
#include <string>

#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/atl/cstring.h"
#include "views/chart/model/xgraph_data_points.h"

namespace kelo::chart {

class CChannelMap {
 public:
  struct Entry {
    int curve_index = -1;
    CXGraphDataPointsPtr source;
  };

  virtual ~CChannelMap() = default;

  // The curve index, or -1 for a null or unknown name.
  int Find(LPCSTR name) const;
  // False for a null name; an entry under the same name is replaced.
  bool Register(LPCSTR name, CXGraphDataPoints* source, int index);
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::map<std::string, Entry>& Entries() const { return entries_; }

  // The earliest first sample and the latest last sample over every source
  // that has points, as date-times; a source whose sample is no valid
  // date-time is passed over. With no valid sample the result is invalid,
  // with no source holding points it is 0 and valid.
  COleDateTime FirstTime() const;
  COleDateTime LastTime() const;
  // Gives every source that is a record channel the offset (a new offset
  // replaces the last one).
  void SetTimeOffset(const COleDateTimeSpan& offset);

 private:
  COleDateTime ExtremeTime(bool first) const;

  std::map<std::string, Entry> entries_;
};

}  // namespace kelo::chart
