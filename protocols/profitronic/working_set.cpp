#include "protocols/profitronic/working_set.h"

void CWorkingSet::SetRunning(bool running) {
  if (IsRunning() != running) m_changed = 1;
  m_running = running ? 1 : 0;
}

bool CWorkingSet::TakeChanged() {
  bool changed = m_changed != 0;
  m_changed = 0;
  return changed;
}
