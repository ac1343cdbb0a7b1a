// A sink for a transport's events in tests: answers OnGetFolder with one
// folder (the trace folder) whatever kind is asked for.
#pragma once

#include <string>
#include <utility>

#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/variant.h"
#include "platform/contracts/transport_interfaces.h"

namespace kelo::transport_testing {

class FolderSink : public ComObject<IDispatch> {
 public:
  explicit FolderSink(std::string folder) : folder_(std::move(folder)) {}
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == kelo::transports::DIID__ICommunicationEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id != kelo::transports::DISPID_COMMUNICATION_EVENTS_ON_GET_FOLDER || params == nullptr || params->cArgs != 2 ||
        params->rgvarg[0].vt != (VT_BYREF | VT_VARIANT)) {
      return DISP_E_MEMBERNOTFOUND;
    }
    VARIANT* folder = params->rgvarg[0].pvarVal;
    VariantClear(folder);
    CComVariant text(folder_.c_str());
    return VariantCopy(folder, &text);
  }

 private:
  std::string folder_;
};

}  // namespace kelo::transport_testing
