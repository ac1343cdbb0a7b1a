#include "frame/app/event_handler_security.h"

#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/com/connection_point.h"
#include "store/kelo_store_password.h"

namespace kelo::app {

using kelo::store::CKeloStoreFilePassWord;
using kelo::corelib::CKeloStorage;

CEventHandlerSecurity::CEventHandlerSecurity(IDispatch* user, IUnknown* records, IDispatch* record)
    : user_(user), records_(records), record_(record) {}

HRESULT CEventHandlerSecurity::OnRequestData(IDispatch* request) {
  if (!records_) return E_FAIL;
  CComPtr<IConnectionPointContainer> container;
  CComPtr<IConnectionPoint> point;
  CComPtr<IEnumConnections> connections;
  std::vector<CComPtr<IDispatch>> clients;
  if (SUCCEEDED(records_->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container))) &&
      container && SUCCEEDED(container->FindConnectionPoint(DIID__IPramixRecordsEvents, &point)) && point &&
      SUCCEEDED(point->EnumConnections(&connections)) && connections) {
    CONNECTDATA data{};
    ULONG fetched = 0;
    while (connections->Next(1, &data, &fetched) == S_OK && fetched == 1) {
      CComPtr<IDispatch> client;
      if (data.pUnk) {
        data.pUnk->QueryInterface(IDispatch::kIid, reinterpret_cast<void**>(&client));
        data.pUnk->Release();
      }
      if (client) clients.push_back(client);
    }
  }

  // Every client is asked in turn; the text the last one leaves counts.
  CComVariant record(record_.Get());
  CComVariant user(user_.Get());
  CComVariant password(u"");
  for (const auto& client : clients) {
    VARIANT arguments[3];
    UINT count = 0;
    arguments[count].vt = VT_BYREF | VT_VARIANT;
    arguments[count++].pvarVal = &password;
    if (user_) {
      arguments[count].vt = VT_BYREF | VT_VARIANT;
      arguments[count++].pvarVal = &user;
    }
    arguments[count].vt = VT_BYREF | VT_VARIANT;
    arguments[count++].pvarVal = &record;
    DISPPARAMS params{arguments, nullptr, count, 0};
    client->Invoke(user_ ? DISPID_PRAMIX_RECORDS_GET_USER_PASSWORD : DISPID_PRAMIX_RECORDS_GET_COMPANY_PASSWORD,
                   IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  }

  const CKeloStorage form(request);
  if (form.IsValid()) {
    CComVariant text;
    if (SUCCEEDED(text.ChangeType(VT_BSTR, &password)) && text.bstrVal)
      CKeloStoreFilePassWord(form).SetPassword(CString(text.bstrVal));
  }
  return S_OK;
}

}  // namespace kelo::app
