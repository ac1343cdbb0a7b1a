#include "devices/framework/device_event_sink.h"

#include "platform/com/guard.h"

HRESULT CDeviceEventSink::Advise(IUnknown* source) {
  if (source == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    std::lock_guard lock(m_mutex);
    if (m_point) return S_OK;
    CComPtr<IConnectionPointContainer> container;
    HRESULT hr = source->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container));
    if (FAILED(hr) || !container) return FAILED(hr) ? hr : E_NOINTERFACE;
    CComPtr<IConnectionPoint> point;
    hr = container->FindConnectionPoint(m_events, &point);
    if (FAILED(hr) || !point) return FAILED(hr) ? hr : CONNECT_E_NOCONNECTION;
    DWORD cookie = 0;
    hr = point->Advise(static_cast<IDispatch*>(this), &cookie);
    if (FAILED(hr)) return hr;
    m_point = point;
    m_cookie = cookie;
    return S_OK;
  });
}

HRESULT CDeviceEventSink::Unadvise() {
  return kelo::com::Guard([&]() -> HRESULT {
    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    {
      std::lock_guard lock(m_mutex);
      if (!m_point) return S_OK;
      point = m_point;
      cookie = m_cookie;
    }
    // Outside the lock: the source may deliver a last event while it lets go.
    HRESULT hr = point->Unadvise(cookie);
    if (FAILED(hr)) return hr;
    std::lock_guard lock(m_mutex);
    m_point = nullptr;
    m_cookie = 0;
    return S_OK;
  });
}

bool CDeviceEventSink::IsAdvised() const {
  std::lock_guard lock(m_mutex);
  return static_cast<bool>(m_point);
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
  CComDevice* owner = m_owner.load();
  if (owner == nullptr || m_handler == nullptr) return S_OK;
  return kelo::com::Guard([&] { return m_handler(*owner, id, params); });
}

void* CDeviceEventSink::QueryInterfaceExtra(REFIID riid) {
  return riid == m_events ? static_cast<IDispatch*>(this) : nullptr;
}
