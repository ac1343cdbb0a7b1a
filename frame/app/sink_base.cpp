/*
 * Connects a dispatch object to the connection point of an event source and turns the source's
 * calls into OnEvent. Advise keeps the point and its cookie together under lock_; Unadvise copies
 * both, lets go of the source without the lock and clears them on success. Derived sinks read the
 * arguments of an event through Argument and Value.
 */
#include "frame/app/sink_base.h"

#include "platform/com/guard.h"

namespace kelo::app {

CSinkBase::~CSinkBase() { Unadvise(); }

bool CSinkBase::Advise(IUnknown* source) {
  // The sink holds one point and one cookie, so the old connection must be gone before a new
  // source is tried.
  if (!Unadvise()) return false;
  if (source == nullptr) return false;
  CComPtr<IConnectionPointContainer> container;
  if (FAILED(source->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container))) ||
      !container)
    return false;
  CComPtr<IConnectionPoint> point;
  if (FAILED(container->FindConnectionPoint(events_, &point)) || !point) return false;
  DWORD cookie = 0;
  if (FAILED(point->Advise(static_cast<IDispatch*>(this), &cookie))) return false;
  kelo::MutexLock lock(lock_);
  point_ = point;
  cookie_ = cookie;
  return true;
}

bool CSinkBase::Unadvise() {
  // A second caller, or an event that calls Unadvise while the source lets go, gets false at once
  // instead of waiting.
  if (unadvising_.exchange(true)) return false;
  CComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
  {
    kelo::MutexLock lock(lock_);
    point = point_;
    cookie = cookie_;
  }
  bool done = true;
  // Outside the lock: the source may deliver a last event while it lets go.
  if (point) {
    done = SUCCEEDED(point->Unadvise(cookie));
    // After a failure the point and cookie stay, so that a later call can try again.
    if (done) {
      kelo::MutexLock lock(lock_);
      point_ = nullptr;
      cookie_ = 0;
    }
  }
  unadvising_.store(false);
  return done;
}

bool CSinkBase::IsAdvised() const {
  kelo::MutexLock lock(lock_);
  return static_cast<bool>(point_);
}

HRESULT CSinkBase::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return E_NOTIMPL;
}

HRESULT CSinkBase::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT CSinkBase::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  return kelo::com::Guard([&] { return OnEvent(id, params); });
}

void* CSinkBase::QueryInterfaceExtra(REFIID riid) {
  return riid == events_ ? static_cast<IDispatch*>(this) : nullptr;
}

VARIANT* CSinkBase::Argument(DISPPARAMS* params, UINT position) {
  if (params == nullptr || params->rgvarg == nullptr || position >= params->cArgs) return nullptr;
  // The last argument comes first: of three, position 0 is rgvarg[2] and position 2 is rgvarg[0].
  VARIANT* argument = &params->rgvarg[params->cArgs - 1 - position];
  if (argument->vt == (VT_BYREF | VT_VARIANT)) return argument->pvarVal;
  return argument;
}

const VARIANT* CSinkBase::Value(DISPPARAMS* params, UINT position) { return Argument(params, position); }

}  // namespace kelo::app
