// CEventSink: a dispatch sink for one event interface of a component, that
// hands every event to a function on the thread that fires it (the GUI
// thread for view controls). The window that owns it connects it to the
// source and disconnects it before it goes; a sink that is disconnected
// (Disconnect) calls nothing any more, even when the source still holds it.
#pragma once

#include <functional>

#include "platform/com/com_object.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::dialogs {

class CEventSink : public ComObject<IDispatch> {
 public:
  // The event's dispatch id and its arguments, the last first.
  using Handler = std::function<void(DISPID id, DISPPARAMS* arguments)>;

  CEventSink(const IID& events, Handler handler) : events_(events), handler_(std::move(handler)) {}

  // Connects to the source's connection point of the event interface;
  // false when it has none or refuses.
  bool Connect(IUnknown* source);
  void Disconnect();
  bool IsConnected() const { return cookie_ != 0; }

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT* result, EXCEPINFO*, UINT*) override;

 protected:
  void* QueryInterfaceExtra(REFIID riid) override;

 private:
  void Unadvise();

  IID events_;
  Handler handler_;
  CComPtr<IUnknown> source_;
  DWORD cookie_ = 0;
};

}  // namespace kelo::dialogs
