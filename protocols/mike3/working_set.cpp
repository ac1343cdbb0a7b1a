#include "protocols/mike3/working_set.h"

namespace kelo::mike3 {

bool CWorkingSet::HasLongOperatingState() const {
  char major = firmware_[2], minor = firmware_[3];
  return major > '2' || (major == '2' && minor > '0');
}

CWorkingSet::Group* CWorkingSet::GroupStore(BYTE group) {
  if (group == 1) return &group1_;
  if (group == 2) return &group2_;
  return nullptr;
}

void CWorkingSet::ClearGroups() {
  group1_.fill(0);
  group2_.fill(0);
}

}  // namespace kelo::mike3
