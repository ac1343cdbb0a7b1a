// A dispatch sink for the change events: records each call's DISPID,
// arguments and thread.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/variant.h"
#include "platform/sys/testing/wait_for.h"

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
    EventCall call{id, {}, std::this_thread::get_id()};
    for (UINT i = 0; i < params->cArgs; ++i) call.args.push_back(params->rgvarg[i]);
    std::function<void()> during;
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(call);
      during = during_;
    }
    if (during) during();
    return S_OK;
  }

  // Runs inside every later event, after the call is recorded.
  void SetDuring(std::function<void()> during) {
    std::lock_guard lock(mutex_);
    during_ = std::move(during);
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
  std::function<void()> during_;
};

// Work on a thread of its own, as a client with a worker of its own would
// do it from inside an event; joined when the object goes.
class OtherThread {
 public:
  ~OtherThread() {
    if (thread_.joinable()) thread_.join();
  }
  void Start(std::function<void()> work) {
    thread_ = std::thread([this, work = std::move(work)] {
      work();
      finished_ = true;
    });
  }
  // Whether the work ended within the tests' bound for an event.
  bool WaitFinished() const {
    return kelo::sys::testing::WaitFor([this] { return finished_.load(); });
  }

 private:
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace kelo::storage::test
