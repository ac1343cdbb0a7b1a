#include "frame/app/audit.h"

#include "platform/atl/ccombstr.h"
#include "frame/app/kelo_app.h"

namespace kelo::app {

bool AddAuditEntry(LPCSTR object, ULONG right, const VARIANT& new_value, const VARIANT& old_value) {
  CKeloApp* app = CKeloApp::GetApp();
  CComPtr<IEngineProtocol> protocol = app ? app->GetEngineProtocol() : nullptr;
  if (!protocol || object == nullptr) return false;
  CComBSTR name(object);
  return SUCCEEDED(protocol->Add(app->GetUserSession(), name, right, new_value, old_value, nullptr));
}

}  // namespace kelo::app
