#include "frame/app/audit.h"

#include "platform/atl/ccombstr.h"
#include "frame/app/application_services.h"

namespace kelo::app {

using kelo::protocol::IEngineProtocol;

bool AddAuditEntry(const CEngineServices& engines, IUserRights& rights, LPCSTR object, ULONG right,
                   const VARIANT& new_value, const VARIANT& old_value) {
  CComPtr<IEngineProtocol> protocol = engines.Protocol();
  if (!protocol || object == nullptr) return false;
  CComBSTR name(object);
  return SUCCEEDED(protocol->Add(rights.GetUserSession(), name, right, new_value, old_value, nullptr));
}

bool AddAuditEntry(LPCSTR object, ULONG right, const VARIANT& new_value, const VARIANT& old_value) {
  const CEngineServices* engines = ApplicationEngines();
  IUserRights* rights = ApplicationRights();
  return engines && rights && AddAuditEntry(*engines, *rights, object, right, new_value, old_value);
}

}  // namespace kelo::app
