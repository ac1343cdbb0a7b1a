/*
 * Connects the sink to a source's connection point and passes arriving events to the owner's
 * handler. The point and its cookie change together under the mutex, and a set point is what
 * counts as advised. Events do not take that mutex; they read the atomic owner pointer, which is
 * null after a detach.
 */
#include "devices/framework/device_event_sink.h"

#include "platform/com/guard.h"

namespace kelo::devices {

HRESULT CDeviceEventSink::Advise(IUnknown* source) {
  if (source == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    kelo::MutexLock lock(mutex_);
    if (point_) return S_OK;
    CComPtr<IConnectionPointContainer> container;
    HRESULT hr = source->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container));
    if (FAILED(hr) || !container) return FAILED(hr) ? hr : E_NOINTERFACE;
    CComPtr<IConnectionPoint> point;
    hr = container->FindConnectionPoint(events_, &point);
    if (FAILED(hr) || !point) return FAILED(hr) ? hr : CONNECT_E_NOCONNECTION;
    DWORD cookie = 0;
    hr = point->Advise(static_cast<IDispatch*>(this), &cookie);
    if (FAILED(hr)) return hr;
    // Stored after the source has accepted, so a failed attempt leaves the sink unadvised and
    // Advise can be tried again.
    point_ = point;
    cookie_ = cookie;
    return S_OK;
  });
}

HRESULT CDeviceEventSink::Unadvise() {
  return kelo::com::Guard([&]() -> HRESULT {
    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    {
      kelo::MutexLock lock(mutex_);
      if (!point_) return S_OK;
      point = point_;
      cookie = cookie_;
    }
    // Outside the lock: the source may deliver a last event while it lets go.
    HRESULT hr = point->Unadvise(cookie);
    // The point and cookie stay, so the sink still counts as advised and Unadvise can be repeated.
    if (FAILED(hr)) return hr;
    kelo::MutexLock lock(mutex_);
    point_ = nullptr;
    cookie_ = 0;
    return S_OK;
  });
}

bool CDeviceEventSink::IsAdvised() const {
  kelo::MutexLock lock(mutex_);
  return static_cast<bool>(point_);
}

HRESULT CDeviceEventSink::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return E_NOTIMPL;
}

HRESULT CDeviceEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT CDeviceEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  // One load serves both the null test and the call, so a Detach in between cannot make the
  // reference null.
  CComDevice* owner = owner_.load();
  if (owner == nullptr || handler_ == nullptr) return S_OK;
  return kelo::com::Guard([&] { return handler_(*owner, id, params); });
}

void* CDeviceEventSink::QueryInterfaceExtra(REFIID riid) {
  // A source usually queries the sink for its event interface; events arrive through Invoke, so
  // the IDispatch pointer answers that.
  return riid == events_ ? static_cast<IDispatch*>(this) : nullptr;
}

}  // namespace kelo::devices
