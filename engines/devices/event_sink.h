// CEventSink: the engine's receiver of one dispatch event interface, as
// the device modules and the storages fire them: it has no type
// information and answers that interface's id as its IDispatch. A derived
// sink handles the events in Invoke.
#pragma once

#include "platform/com/com_object.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::devices_engine {

class CEventSink : public ComObject<IDispatch> {
 public:
  explicit CEventSink(const IID& events) : events_(events) {}

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

 protected:
  void* QueryInterfaceExtra(REFIID riid) override { return riid == events_ ? static_cast<IDispatch*>(this) : nullptr; }

 private:
  const IID events_;
};

}  // namespace kelo::devices_engine
