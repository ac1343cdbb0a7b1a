#include "kits/dialog_kit/event_sink.h"

#include "platform/com/connection_point.h"
#include "platform/oleaut/variant.h"

namespace kelo::dialogs {

bool CEventSink::Connect(IUnknown* source) {
  Unadvise();
  if (!source) return false;
  CComPtr<IConnectionPointContainer> container;
  if (FAILED(source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))) ||
      !container) {
    return false;
  }
  CComPtr<IConnectionPoint> point;
  if (FAILED(container->FindConnectionPoint(events_, &point)) || !point) return false;
  DWORD cookie = 0;
  if (FAILED(point->Advise(GetUnknown(), &cookie))) return false;
  source_ = source;
  cookie_ = cookie;
  return true;
}

void CEventSink::Disconnect() {
  handler_ = nullptr;
  Unadvise();
}

void CEventSink::Unadvise() {
  if (!source_) return;
  CComPtr<IConnectionPointContainer> container;
  CComPtr<IConnectionPoint> point;
  if (SUCCEEDED(source_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))) &&
      container && SUCCEEDED(container->FindConnectionPoint(events_, &point)) && point) {
    point->Unadvise(cookie_);
  }
  source_ = nullptr;
  cookie_ = 0;
}

HRESULT CEventSink::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT CEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT* result, EXCEPINFO*, UINT*) {
  if (result) VariantInit(result);
  if (handler_) {
    // An event handler never lets a failure reach the control that fired.
    try {
      handler_(id, arguments);
    } catch (...) {
    }
  }
  return S_OK;
}

void* CEventSink::QueryInterfaceExtra(REFIID riid) {
  return riid == events_ ? static_cast<IDispatch*>(this) : nullptr;
}

}  // namespace kelo::dialogs
