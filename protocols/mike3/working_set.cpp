#include "protocols/mike3/working_set.h"

bool CWorkingSet::HasLongOperatingState() const {
  char major = m_firmware[2], minor = m_firmware[3];
  return major > '2' || (major == '2' && minor > '0');
}

CWorkingSet::Group* CWorkingSet::GroupStore(BYTE group) {
  if (group == 1) return &m_group1;
  if (group == 2) return &m_group2;
  return nullptr;
}

void CWorkingSet::ClearGroups() {
  m_group1.fill(0);
  m_group2.fill(0);
}
