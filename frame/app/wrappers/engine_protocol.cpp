#include "frame/app/wrappers/engine_protocol.h"

#include "platform/atl/ccombstr.h"
#include "frame/app/wrappers/engine_attach.h"

namespace kelo::app {

using kelo::corelib::CKeloStorage;

bool CEngineProtocol::Attach() {
  return AttachAs(engine_, engines_.Protocol());
}

bool CEngineProtocol::Add(LPCSTR object, ULONG right, const VARIANT& new_value, const VARIANT& old_value) {
  if (!rights_.IsAuditEnabled(CComBSTR(object).m_str, right)) return true;
  if (!Attach()) return false;
  // The entry's own result is the audit trail's concern.
  engine_->Add(rights_.GetUserSession(), CComBSTR(object).m_str, right, new_value, old_value, nullptr);
  return true;
}

bool CEngineProtocol::AddCreated(LPCSTR object, ULONG right, const CKeloStorage& storage) {
  return Add(object, right, StorageVariant(storage), CComVariant());
}

bool CEngineProtocol::AddRemoved(LPCSTR object, ULONG right, const CKeloStorage& storage) {
  return Add(object, right, CComVariant(), StorageVariant(storage));
}

bool CEngineProtocol::AddAction(LPCSTR object, ULONG right) { return Add(object, right, CComVariant(), CComVariant()); }

bool CEngineProtocol::Commit() {
  if (!Attach()) return false;
  CComPtr<IDispatch> protocols;
  if (FAILED(engine_->GetProtocols(&protocols)) || !protocols) return false;
  return CKeloStorage(protocols.Get()).Commit();
}

}  // namespace kelo::app
