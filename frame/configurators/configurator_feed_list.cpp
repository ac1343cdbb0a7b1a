#include "frame/configurators/configurator_feed_list.h"

#include "frame/configurators/configurator_codes.h"

namespace kelo::configurators {

LONG CombineFeedResults(const std::vector<LONG>& results) {
  bool any_not_yet = false;
  bool any_done = false;
  bool any_failed = false;
  for (LONG result : results) {
    any_not_yet = any_not_yet || result == kResultNotYet;
    any_done = any_done || result == kResultDone;
    any_failed = any_failed || result == kResultFailed;
  }
  if (any_not_yet) return kResultNotYet;
  return any_done || !any_failed ? kResultDone : kResultFailed;
}

}  // namespace kelo::configurators
