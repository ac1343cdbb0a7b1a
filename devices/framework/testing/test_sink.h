// A sink of any dispatch event interface that keeps what it was called
// with and may answer through a handler.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "platform/oleaut/variant.h"
#include "platform/com/connection_point.h"

class CTestSink : public ComObject<IDispatch> {
 public:
  struct Call {
    DISPID id;
    std::thread::id thread;
    std::vector<CComVariant> args;  // last argument first; by-reference ones keep only their type
  };
  using Handler = std::function<void(DISPID, DISPPARAMS*)>;

  explicit CTestSink(const IID& events, Handler handler = nullptr) : events_(events), handler_(std::move(handler)) {}

  DWORD Advise(IUnknown* source) {
    CComPtr<IConnectionPointContainer> container;
    if (FAILED(source->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container)))) return 0;
    if (FAILED(container->FindConnectionPoint(events_, &point_))) return 0;
    DWORD cookie = 0;
    point_->Advise(static_cast<IDispatch*>(this), &cookie);
    cookie_ = cookie;
    return cookie;
  }
  void Unadvise() {
    if (point_) point_->Unadvise(cookie_);
    point_ = nullptr;
  }
  std::vector<Call> Calls() const {
    std::lock_guard lock(mutex_);
    return m_calls;
  }

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    Call call{id, std::this_thread::get_id(), {}};
    for (UINT i = 0; params && i < params->cArgs; ++i) {
      CComVariant copy;
      if (params->rgvarg[i].vt & VT_BYREF) {
        copy.vt = params->rgvarg[i].vt & ~VT_BYREF;
      } else {
        copy.Copy(&params->rgvarg[i]);
      }
      call.args.push_back(copy);
    }
    {
      std::lock_guard lock(mutex_);
      m_calls.push_back(std::move(call));
    }
    if (handler_) handler_(id, params);
    return S_OK;
  }

 protected:
  void* QueryInterfaceExtra(REFIID riid) override { return riid == events_ ? static_cast<IDispatch*>(this) : nullptr; }

 private:
  IID events_;
  Handler handler_;
  CComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
  mutable std::mutex mutex_;
  std::vector<Call> m_calls;
};
