// The keys of the release and clearing tasks already queued: a task whose
// text holds "ReleaseTriggered" or "ClearingRequest" is queued once per key
// (the text before its first "$"); other tasks always. The list keeps the
// newest keys: past 1000 the oldest 900 go.
//
// Used on the event loop's thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace kelo::controller {

class CReleaseTaskKeys {
 public:
  static constexpr std::size_t kMaxKeys = 1000;
  static constexpr std::size_t kDroppedAtOnce = 900;

  // True when the task is to be queued.
  bool Admit(std::string_view task);
  std::size_t size() const { return keys_.size(); }
  bool Holds(std::string_view key) const;

 private:
  std::deque<std::string> keys_;
};

}  // namespace kelo::controller
