// CSinkBase: the frame's receiver of one event interface of an engine or a
// storage. It is a dispatch object advised to its source's connection
// point; each event reaches OnEvent on the thread that fires it. A sink
// never touches a window: it answers data requests at once and leaves
// everything else to the command bus.
//
// The owner holds the sink (a COM reference) and unadvises it before it
// lets go; the destructor unadvises too. Advise and Unadvise are the
// owner's calls; events may arrive on any thread.
#pragma once

#include <atomic>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::app {

class CSinkBase : public ComObject<IDispatch> {
 public:
  explicit CSinkBase(const IID& events) : events_(events) {}

  // Unadvises a previous source, then connects to the new one; true when
  // the sink is advised afterwards.
  bool Advise(IUnknown* source);
  // True when the sink was not advised or is no longer; false while
  // another Unadvise of this sink is running.
  bool Unadvise();
  bool IsAdvised() const;
  const IID& GetEventIID() const { return events_; }

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override;

  // The argument at a position of the declared order (a dispatch call
  // carries them last first), dereferenced when passed by reference; null
  // when there is no such argument.
  static VARIANT* Argument(DISPPARAMS* params, UINT position);
  static const VARIANT* Value(DISPPARAMS* params, UINT position);

 protected:
  ~CSinkBase() override;
  // One event; every exception is caught by Invoke.
  virtual HRESULT OnEvent(DISPID id, DISPPARAMS* params) { return S_OK; }
  void* QueryInterfaceExtra(REFIID riid) override;

 private:
  IID events_;
  mutable kelo::Mutex lock_;
  CComPtr<IConnectionPoint> point_ KELO_GUARDED_BY(lock_);
  DWORD cookie_ KELO_GUARDED_BY(lock_) = 0;
  std::atomic<bool> unadvising_{false};
};

}  // namespace kelo::app
