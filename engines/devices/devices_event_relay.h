// The engine's face towards its device modules: it receives their
// _IDeviceEvents and fires them again as _IEngineDevicesEvents, on the
// thread that raised them and without the engine lock. It is a separate
// object, so that the modules never hold the engine itself; the engine
// cuts the link before it goes.
#pragma once

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::devices_engine {

class CComEngineDevices;

class CDevicesEventRelay : public ComObject<IDispatch> {
 public:
  explicit CDevicesEventRelay(CComEngineDevices* engine) : engine_(engine) {}
  void Detach();

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

 protected:
  void* QueryInterfaceExtra(REFIID riid) override;

 private:
  kelo::Mutex mutex_;
  CComEngineDevices* engine_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::devices_engine
