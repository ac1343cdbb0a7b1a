// A sink of one event interface of a component the device object uses (the
// parser's or the transport's). It remembers where it is advised, hands
// each event to its owner and answers every other dispid with S_OK. The
// owner detaches it before it goes, so a late event reaches no one.
#pragma once

#include <atomic>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::devices {

class CComDevice;

class CDeviceEventSink : public ComObject<IDispatch> {
 public:
  using Handler = HRESULT (*)(CComDevice& owner, DISPID id, DISPPARAMS* params);

  CDeviceEventSink(CComDevice* owner, const IID& events, Handler handler)
      : owner_(owner), events_(events), handler_(handler) {}

  // Advises the sink to the source's connection point of its interface;
  // S_OK without effect while advised.
  HRESULT Advise(IUnknown* source);
  // S_OK when it was not advised or is no longer.
  HRESULT Unadvise();
  bool IsAdvised() const;
  void Detach() { owner_.store(nullptr); }

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

 protected:
  void* QueryInterfaceExtra(REFIID riid) override;

 private:
  std::atomic<CComDevice*> owner_;
  IID events_;
  Handler handler_;
  mutable kelo::Mutex mutex_;
  CComPtr<IConnectionPoint> point_ KELO_GUARDED_BY(mutex_);
  DWORD cookie_ KELO_GUARDED_BY(mutex_) = 0;
};

}  // namespace kelo::devices
