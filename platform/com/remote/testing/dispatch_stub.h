// The dispatch object of tests, helpers and benchmarks: no type information
// and no names; a subclass answers Invoke (and names, when it has any).
#pragma once

#include "platform/com/com_object.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::com::remote::testing {

template <class... More>
class DispatchStub : public ComObject<IDispatch, More...> {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
};

}  // namespace kelo::com::remote::testing
