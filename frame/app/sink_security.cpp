/*
 * Routes the security engine's request-data event to the virtual OnRequestData, whose result
 * becomes the result of the event. CSinkSecurityPramix overrides it to write its password into the
 * storage that came with the request.
 */
#include "frame/app/sink_security.h"

#include <cstring>

#include "platform/contracts/security_interfaces.h"
#include "store/kelo_store_password.h"

namespace kelo::app {

using kelo::store::CKeloStoreFilePassWord;
using kelo::corelib::CKeloStorage;

CSinkSecurity::CSinkSecurity() : CSinkBase(kelo::security::DIID__IEngineSecurityEvents) {}

HRESULT CSinkSecurity::OnEvent(DISPID id, DISPPARAMS* params) {
  if (id != kelo::security::DISPID_CRYPTO_ENGINE_EVENTS_ON_REQUEST_DATA) return S_OK;
  // An argument that is missing or of another type becomes a null request, so each override has to
  // cope with null.
  const VARIANT* request = Value(params, 0);
  return OnRequestData(request && request->vt == VT_DISPATCH ? request->pdispVal : nullptr);
}

CSinkSecurityPramix::~CSinkSecurityPramix() {
  if (!password_.IsEmpty()) {
    volatile char* text = password_.GetBuffer(password_.GetLength());
    for (int i = 0; i < password_.GetLength(); ++i) text[i] = 0;
    password_.ReleaseBuffer(0);
  }
}

HRESULT CSinkSecurityPramix::OnRequestData(IDispatch* request) {
  const CKeloStorage storage(request);
  if (!storage.IsValid()) return E_FAIL;
  CKeloStoreFilePassWord entry(storage);
  return entry.SetPassword(password_) ? S_OK : E_FAIL;
}

}  // namespace kelo::app
