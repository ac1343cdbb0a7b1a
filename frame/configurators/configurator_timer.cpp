#include "frame/configurators/configurator_timer.h"

#include "platform/sys/clock.h"

namespace kelo::configurators {

void CConfiguratorTimer::Start(bool force) {
  if (started_ && !force) return;
  started_ = true;
  due_ = false;
  mark_ = GetTickCount();
}

bool CConfiguratorTimer::IsDue() {
  if (!started_) return false;
  // Latched: after another 49.7 days the difference would start small again.
  if (!due_) due_ = static_cast<DWORD>(GetTickCount() - mark_) > kDueAfterMs;
  return due_;
}

void CConfiguratorTimer::Stop() {
  started_ = false;
  due_ = false;
  mark_ = 0;
}

}  // namespace kelo::configurators
