#include "frame/automation/pramix_xml_host.h"

#include <string>

#include "frame/app/kelo_app.h"
#include "frame/automation/pramix_support.h"
#include "frame/automation/xml_host/record_notification.h"
#include "platform/text/code_page.h"

namespace kelo::automation {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::corelib::CKeloStorage;

CComPramixXmlHost::CComPramixXmlHost(kelo::app::CPramixServerHandler* handler) : CComPramixServerBase(handler) {
  AddConnectionPoint(&events_);
}

std::span<const DispatchMember<CComPramixXmlHost>> CComPramixXmlHost::DispatchMembers() {
  using Self = CComPramixXmlHost;
  static const DispatchMember<Self> members[] = {
      {u"GetState", 1, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         c.result->vt = VT_I4;
         return self.GetState(&c.result->lVal);
       }},
      {u"Request", 2, DISPATCH_METHOD, {VT_VARIANT},
       [](Self& self, DispatchCall& c) { return self.Request(c[0], c.result); }},
  };
  return members;
}

HRESULT CComPramixXmlHost::GetState(LONG* State) {
  if (!State) return E_INVALIDARG;
  *State = 0;
  return S_OK;
}

HRESULT CComPramixXmlHost::Request(VARIANT XmlIn, VARIANT*) {
  return Guarded([&] { return GetHandler() ? GetHandler()->Request(this, XmlIn) : E_FAIL; });
}

void CComPramixXmlHost::OnRecordEvent(const CKeloStorage& record, LONG type) {
  Guarded([&] { return Respond(CString(std::string_view(WriteRecordNotification(type, record)))); });
}

HRESULT CComPramixXmlHost::Respond(const CString& text) {
  return Guarded([&] {
    const std::u16string wide = kelo::text::Utf8ToUtf16(std::string_view(text.GetString(), text.GetLength()));
    BSTR answer = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!answer) return E_OUTOFMEMORY;
    // A client answering may let go of this host.
    CComPtr<CComPramixXmlHost> alive(this);
    // Each sink hears a copy of its own: one may keep or change what it got.
    for (const CComPtr<IUnknown>& sink : events_.Sinks()) {
      // The stored pointer answers the dispatch event interface.
      auto* face = reinterpret_cast<IDispatch*>(sink.Get());
      VARIANT argument;
      VariantInit(&argument);
      VARIANT original;
      VariantInit(&original);
      original.vt = VT_BSTR;
      original.bstrVal = answer;
      if (HRESULT hr = VariantCopy(&argument, &original); FAILED(hr)) {
        argument.vt = VT_ERROR;
        argument.scode = hr;
      }
      DISPPARAMS params{&argument, nullptr, 1, 0};
      face->Invoke(DISPID_PRAMIX_XML_HOST_ON_RESPOND, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                   nullptr);
      VariantClear(&argument);
    }
    SysFreeString(answer);
    return S_OK;
  });
}

HRESULT XmlHostCreation(const kelo::app::CKeloApp* app) { return !app || app->GetDisableCom() ? E_ABORT : S_OK; }

HRESULT CreateXmlHost(const kelo::app::CKeloApp* app, kelo::app::CPramixServerHandler* handler, IDispatch** host) {
  if (!host) return E_POINTER;
  *host = nullptr;
  if (HRESULT refused = XmlHostCreation(app); FAILED(refused)) return refused;
  return Guarded([&] {
    CComPtr<CComPramixXmlHost> made = MakeComObject<CComPramixXmlHost>(handler);
    return made->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(host));
  });
}

}  // namespace kelo::automation
