// A protocol object for tests of the transports: answers every call with
// nothing; a test overrides the calls it scripts (Process, Control).
#pragma once

#include "platform/contracts/protocol_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::transport_testing {

class ProtocolStub : public ComObject<kelo::protocols::IProtocol> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT put_Options(LONG) override { return S_OK; }
  HRESULT get_Options(LONG*) override { return S_OK; }
  HRESULT Reserved1(VARIANT) override { return E_NOTIMPL; }
  HRESULT Reserved2(VARIANT) override { return E_NOTIMPL; }
  HRESULT SetStationAddress(IDispatch*) override { return E_NOTIMPL; }
  HRESULT Process(VARIANT, VARIANT*, VARIANT*) override { return S_OK; }
  HRESULT Control(VARIANT, VARIANT, VARIANT*) override { return S_OK; }
};

}  // namespace kelo::transport_testing
