#include "frame/app/collection_rights_needed.h"

#include "platform/atl/ccombstr.h"
#include "frame/app/application_services.h"

namespace kelo::app {

void CCollectionRightsNeeded::Add(const char* object, ULONG right) {
  if (object != nullptr) rights_.emplace(object, right);
}

bool CCollectionRightsNeeded::IsGranted(IUserRights& rights) const {
  for (const auto& [object, right] : rights_) {
    const CComBSTR name(object.c_str());
    if (!rights.IsRightEnabled(name, right, false)) return false;
  }
  return true;
}

bool CCollectionRightsNeeded::IsGranted() const {
  if (rights_.empty()) return true;
  IUserRights* rights = ApplicationRights();
  return rights != nullptr && IsGranted(*rights);
}

}  // namespace kelo::app
