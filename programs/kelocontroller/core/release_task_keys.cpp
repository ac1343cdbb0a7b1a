/*
 * Admits queued tasks, remembering the keys of the two kinds that must not repeat.
 */
#include "programs/kelocontroller/core/release_task_keys.h"

#include <algorithm>

namespace kelo::controller {

bool CReleaseTaskKeys::Holds(std::string_view key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

bool CReleaseTaskKeys::Admit(std::string_view task) {
  const bool keyed =
      task.find("ReleaseTriggered") != std::string_view::npos || task.find("ClearingRequest") != std::string_view::npos;
  bool repeat = false;
  if (keyed) {
    // Without a "$" the whole task is the key.
    const std::string_view key = task.substr(0, task.find('$'));
    repeat = Holds(key);
    if (!repeat) keys_.emplace_back(key);
  }
  // The 1001st key leaves 101; a dropped key is admitted again.
  if (keys_.size() > kMaxKeys)
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(kDroppedAtOnce));
  return !repeat;
}

}  // namespace kelo::controller
