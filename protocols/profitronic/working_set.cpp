#include "protocols/profitronic/working_set.h"

namespace kelo::profitronic {

void CWorkingSet::SetRunning(bool running) {
  if (IsRunning() != running) changed_ = 1;
  running_ = running ? 1 : 0;
}

bool CWorkingSet::TakeChanged() {
  bool changed = changed_ != 0;
  changed_ = 0;
  return changed;
}

}  // namespace kelo::profitronic
