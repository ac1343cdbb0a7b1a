// CChannelCreator: makes the channel object that a record names for one of
// its curves. The class comes from the record, so it is created only when
// the class registry lists it under the channel category: a record cannot
// make the chart create any other class.
#pragma once

#include "platform/contracts/channel_interfaces.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"

namespace kelo::chart {

class CChannelCreator {
 public:
  // The class's text in braces; empty for a text that names no class, a
  // class outside the channel category, or a failed creation.
  static CComPtr<kelo::channels::IChannel> Create(const CString& class_text);
};

}  // namespace kelo::chart
