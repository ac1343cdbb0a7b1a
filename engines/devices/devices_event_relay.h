// The engine's face towards its device modules: it receives their
// _IDeviceEvents and fires them again as _IEngineDevicesEvents, on the
// thread that raised them and without the engine lock. It is a separate
// object, so that the modules never hold the engine itself; the engine
// cuts the link before it goes.
#pragma once

#include "platform/base/mutex.h"
#include "engines/devices/event_sink.h"

namespace kelo::devices_engine {

class CComEngineDevices;

class CDevicesEventRelay : public CEventSink {
 public:
  explicit CDevicesEventRelay(CComEngineDevices* engine);
  void Detach();

  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

 private:
  kelo::Mutex mutex_;
  CComEngineDevices* engine_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::devices_engine
