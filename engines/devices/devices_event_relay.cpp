#include "engines/devices/devices_event_relay.h"

#include "platform/com/guard.h"
#include "platform/contracts/device_interfaces.h"
#include "engines/devices/com_engine_devices.h"

namespace kelo::devices_engine {

using kelo::devices::DIID__IDeviceEvents;
using kelo::devices::DISPID_DEVICE_EVENTS_ON_GET_FOLDER;
using kelo::devices::DISPID_DEVICE_EVENTS_ON_NEW_RECORD;

namespace {

bool IsNewRecord(const DISPPARAMS& params) {
  return params.cArgs == 2 && params.rgvarg[0].vt == VT_DISPATCH &&
         params.rgvarg[1].vt == (VT_BYREF | VT_DISPATCH) && params.rgvarg[1].ppdispVal != nullptr;
}

bool IsGetFolder(const DISPPARAMS& params) {
  return params.cArgs == 3 && params.rgvarg[0].vt == (VT_BYREF | VT_VARIANT) &&
         params.rgvarg[0].pvarVal != nullptr && params.rgvarg[1].vt == VT_DISPATCH;
}

}  // namespace

CDevicesEventRelay::CDevicesEventRelay(CComEngineDevices* engine) : CEventSink(DIID__IDeviceEvents), engine_(engine) {}

void CDevicesEventRelay::Detach() {
  kelo::MutexLock hold(mutex_);
  engine_ = nullptr;
}

HRESULT CDevicesEventRelay::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) {
  return kelo::com::Guard([&] {
    if (params == nullptr) return S_OK;
    DISPID relayed = 0;
    if (id == DISPID_DEVICE_EVENTS_ON_NEW_RECORD && IsNewRecord(*params))
      relayed = DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD;
    else if (id == DISPID_DEVICE_EVENTS_ON_GET_FOLDER && IsGetFolder(*params))
      relayed = DISPID_DEVICE_ENGINE_EVENTS_ON_GET_FOLDER;
    else
      return S_OK;
    CComEngineDevices* engine = nullptr;
    {
      kelo::MutexLock hold(mutex_);
      engine = engine_;
    }
    // The engine outlives every advised module's reader thread: it
    // disconnects them all before it detaches this relay.
    if (engine == nullptr) return S_OK;
    // Same arguments in the same order: the by-reference ones point into
    // the module, so what a client answers is what the module receives.
    engine->DevicesEvents().FireInvoke(relayed, params);
    return S_OK;
  });
}

}  // namespace kelo::devices_engine
