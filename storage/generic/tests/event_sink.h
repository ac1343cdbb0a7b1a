// A dispatch sink for the change events: records each call's DISPID,
// arguments and thread.
#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/variant.h"

namespace kelo::storage::test {

struct EventCall {
  DISPID id;
  std::vector<VARIANT> args;  // last argument first, as delivered; interface pointers not kept
  std::thread::id thread;
};

class EventSink final : public ComObject<IDispatch> {
 public:
  explicit EventSink(const IID& events) : events_(events) {}

  HRESULT GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    std::lock_guard lock(mutex_);
    EventCall call{id, {}, std::this_thread::get_id()};
    for (UINT i = 0; i < params->cArgs; ++i) call.args.push_back(params->rgvarg[i]);
    calls_.push_back(call);
    return S_OK;
  }

  std::vector<EventCall> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  // Connects to the event interface of `source`; answers the cookie.
  DWORD Advise(IUnknown* source) {
    CComPtr<IConnectionPointContainer> container;
    source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    if (container && SUCCEEDED(container->FindConnectionPoint(events_, &point)))
      point->Advise(static_cast<IDispatch*>(this), &cookie);
    return cookie;
  }

 protected:
  void* QueryInterfaceExtra(REFIID riid) override { return riid == events_ ? static_cast<IDispatch*>(this) : nullptr; }

 private:
  IID events_;
  std::mutex mutex_;
  std::vector<EventCall> calls_;
};

}  // namespace kelo::storage::test
