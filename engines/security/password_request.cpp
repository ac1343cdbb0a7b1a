/*
 * Makes a password form and passes it to the connected sinks as the single dispatch argument of an
 * event. The sinks work on the form's own storage, so the caller reads the entries from the same
 * form afterwards.
 */
#include "engines/security/password_request.h"

#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/oleaut/variant.h"

namespace kelo::security {

using kelo::store::CKeloStoreFilePassWord;
using kelo::storage::smfSingleWriter;

bool PreparePasswordForm(CKeloStoreFilePassWord& form, LONG mode, const CString& name) {
  if (!form.Create(smfSingleWriter) || !form.SetDefaults(mode)) return false;
  // An empty name is not written and still counts as success.
  return name.IsEmpty() || form.SetUserName(name);
}

bool FireRequestData(const kelo::com::ConnectionPoint& events, CKeloStoreFilePassWord& form) {
  if (!events.HasSinks() || !form.HasNode()) return false;
  VARIANT data;
  VariantInit(&data);
  data.vt = VT_DISPATCH;
  data.pdispVal = form.GetStorage().GetDispatch();
  DISPPARAMS params{&data, nullptr, 1, 0};
  return SUCCEEDED(events.FireInvoke(DISPID_CRYPTO_ENGINE_EVENTS_ON_REQUEST_DATA, &params));
}

}  // namespace kelo::security
