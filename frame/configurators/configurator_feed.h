// CConfiguratorFeed: the base of the sources a task takes received data
// from and the targets it sends data to, with where the feed is.
#pragma once

#include "platform/base/wintypes.h"
#include "corelib/system/managed_object.h"

namespace kelo::configurators {

// Where a feed is.
inline constexpr LONG kFeedNone = 0;
inline constexpr LONG kFeedLocal = 1;   // a folder or file of this workstation
inline constexpr LONG kFeedRemote = 2;  // the online service

class CConfiguratorFeed : public CManagedObject {
 public:
  LONG GetLocation() const { return location_; }

 protected:
  explicit CConfiguratorFeed(LONG location = kFeedNone) : location_(location) {}

 private:
  LONG location_;
};

}  // namespace kelo::configurators
