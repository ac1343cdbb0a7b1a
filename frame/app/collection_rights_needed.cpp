#include "frame/app/collection_rights_needed.h"

#include "platform/atl/ccombstr.h"
#include "frame/app/kelo_app.h"

namespace kelo::app {

void CCollectionRightsNeeded::Add(const char* object, ULONG right) {
  if (object != nullptr) rights_.emplace(object, right);
}

bool CCollectionRightsNeeded::IsGranted() const {
  if (rights_.empty()) return true;
  CKeloApp* app = CKeloApp::GetApp();
  if (app == nullptr) return false;
  for (const auto& [object, right] : rights_) {
    const CComBSTR name(object.c_str());
    if (!app->IsRightEnabled(name, right, false)) return false;
  }
  return true;
}

}  // namespace kelo::app
