// CComDeviceBase: the COM class of a device module. A module derives its
// class from it, naming its own dual interface (derived from IDevice3), and
// supplies its model table:
//
//   class CComDeviceZaredGeneric
//       : public CComDeviceBase<CComDeviceZaredGeneric, IDeviceZaredGeneric> {
//    public:
//     std::span<const DeviceModelEntry> GetModelTable() override;
//   };
//
// It answers the module's interface, IDevice3, IDevice2, IDevice,
// ISupportErrorInfo and IConnectionPointContainer with one connection point
// for _IDeviceEvents; its two event sinks are not reachable from outside.
#pragma once

#include <span>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/com/guard.h"
#include "platform/com/module_resources.h"
#include "devices/framework/com_device.h"
#include "devices/framework/device_event_sink.h"
#include "platform/contracts/device_interfaces.h"

namespace kelo::devices {

// The dispatch face shared by every device class.
template <class T>
std::span<const kelo::com::DispatchMember<T>> DeviceDispatchMembers();

// The interface methods share their names with the device's overridable
// steps of CComDevice and hide them on purpose: outside callers reach the
// interface forms. Both visible at once would make every call with VARIANTs
// ambiguous. A step whose signature is the interface method's own is called
// by its qualified name (a virtual call would come back to the interface
// method); a step with a signature of its own (hint and input by reference)
// is called through CComDevice, so that a module's override of it is reached.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
template <class T, class IOwn>
class CComDeviceBase : public ComObject<kelo::com::DispatchImpl<T, IOwn>, ISupportErrorInfo,
                                        kelo::com::ConnectionPointContainerImpl>,
                       public CComDevice {
 public:
  CComDeviceBase()
      : events_(this, DIID__IDeviceEvents),
        parser_sink_(MakeComObject<CDeviceEventSink>(this, kelo::parsers::DIID__IParserEvents, &CComDevice::HandleParserEvent)),
        transport_sink_(MakeComObject<CDeviceEventSink>(this, kelo::transports::DIID__ICommunicationEvents,
                                                        &CComDevice::HandleTransportEvent)) {
    this->AddConnectionPoint(&events_);
  }
  ~CComDeviceBase() override {
    ShutDown();
    events_.DisconnectAll();
  }

  static std::span<const kelo::com::DispatchMember<T>> DispatchMembers() {
    return kelo::devices::DeviceDispatchMembers<T>();
  }

  // ISupportErrorInfo: the module's own interface only.
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override { return riid == IOwn::kIid ? S_OK : S_FALSE; }

  // IDevice
  HRESULT put_Options(LONG options) override {
    options_ = options;
    return S_OK;
  }
  HRESULT get_Options(LONG* options) override {
    if (options == nullptr) return E_INVALIDARG;
    *options = options_;
    return S_OK;
  }
  HRESULT SetStream(IUnknown* stream) override { return Call([&] { return CComDevice::SetStream(stream); }); }
  HRESULT Create(IDispatch* storage) override { return Call([&] { return CComDevice::Create(storage); }); }
  HRESULT DescribeModels(IDispatch* storage) override {
    return Call([&] { return CComDevice::DescribeModels(storage); });
  }
  HRESULT Connect() override { return Call([&] { return CComDevice::Connect(); }); }
  HRESULT Disconnect() override { return Call([&] { return CComDevice::Disconnect(); }); }
  HRESULT Control(VARIANT hint, VARIANT in, VARIANT* out) override {
    return Call([&] { return Steps().Control(hint, in, out); });
  }
  HRESULT UpdateStorage(IDispatch* storage) override {
    return Call([&] { return CComDevice::UpdateStorage(storage); });
  }
  HRESULT ResetConnection(IDispatch* storage) override {
    return Call([&] { return CComDevice::ResetConnection(storage); });
  }
  HRESULT SetStorage(IDispatch* storage) override { return Call([&] { return CComDevice::SetStorage(storage); }); }
  // IDevice2
  HRESULT Prepare(VARIANT hint, IDispatch* storage) override {
    return Call([&] { return Steps().Prepare(hint, storage); });
  }
  HRESULT Refresh(VARIANT hint, IDispatch* storage) override {
    return Call([&] { return Steps().Refresh(hint, storage); });
  }
  // IDevice3
  HRESULT Construct(VARIANT parameters, VARIANT* target) override {
    return Call([&] { return Steps().Construct(parameters, target); });
  }
  HRESULT Config(VARIANT source, VARIANT parameters, VARIANT* target) override {
    return Call([&] { return Steps().Config(source, parameters, target); });
  }

  void FireOnNewRecord(IDispatch** record, IDispatch* device) override {
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    args[0].vt = VT_DISPATCH;  // the last argument comes first
    args[0].pdispVal = device;
    args[1].vt = VT_BYREF | VT_DISPATCH;
    args[1].ppdispVal = record;
    DISPPARAMS params{args, nullptr, 2, 0};
    events_.FireInvoke(DISPID_DEVICE_EVENTS_ON_NEW_RECORD, &params);
  }
  void FireOnGetFolder(const VARIANT& type, IDispatch* device, VARIANT* folder) override {
    VARIANT args[3];
    for (VARIANT& arg : args) VariantInit(&arg);
    args[0].vt = VT_BYREF | VT_VARIANT;
    args[0].pvarVal = folder;
    args[1].vt = VT_DISPATCH;
    args[1].pdispVal = device;
    if (FAILED(VariantCopy(&args[2], &type))) return;
    DISPPARAMS params{args, nullptr, 3, 0};
    events_.FireInvoke(DISPID_DEVICE_EVENTS_ON_GET_FOLDER, &params);
    VariantClear(&args[2]);
  }
  CDeviceEventSink* GetParserSink() override { return parser_sink_.Get(); }
  CDeviceEventSink* GetTransportSink() override { return transport_sink_.Get(); }

 private:
  template <class F>
  static HRESULT Call(F&& body) {
    return kelo::com::Guard(std::forward<F>(body));
  }
  // The device's steps, called virtually.
  CComDevice& Steps() { return *this; }

  LONG options_ = 1024;
  kelo::com::ConnectionPoint events_;
  CComPtr<CDeviceEventSink> parser_sink_;
  CComPtr<CDeviceEventSink> transport_sink_;
};
#pragma GCC diagnostic pop

template <class T>
std::span<const kelo::com::DispatchMember<T>> DeviceDispatchMembers() {
  using kelo::com::DispatchCall;
  using kelo::com::DispatchMember;
  static const DispatchMember<T> members[] = {
      {u"Options", DISPID_DEVICE_OPTIONS, DISPATCH_PROPERTYGET, {},
       [](T& d, DispatchCall& c) {
         c.result->vt = VT_I4;
         return d.get_Options(&c.result->lVal);
       }},
      {u"Options", DISPID_DEVICE_OPTIONS, DISPATCH_PROPERTYPUT, {VT_I4},
       [](T& d, DispatchCall& c) { return d.put_Options(c[0].lVal); }},
      {u"SetStream", DISPID_DEVICE_SET_STREAM, DISPATCH_METHOD, {VT_UNKNOWN},
       [](T& d, DispatchCall& c) { return d.SetStream(c[0].punkVal); }},
      {u"Create", DISPID_DEVICE_CREATE, DISPATCH_METHOD, {VT_DISPATCH},
       [](T& d, DispatchCall& c) { return d.Create(c[0].pdispVal); }},
      {u"DescribeModels", DISPID_DEVICE_DESCRIBE_MODELS, DISPATCH_METHOD, {VT_DISPATCH},
       [](T& d, DispatchCall& c) { return d.DescribeModels(c[0].pdispVal); }},
      {u"Connect", DISPID_DEVICE_CONNECT, DISPATCH_METHOD, {}, [](T& d, DispatchCall&) { return d.Connect(); }},
      {u"Disconnect", DISPID_DEVICE_DISCONNECT, DISPATCH_METHOD, {},
       [](T& d, DispatchCall&) { return d.Disconnect(); }},
      {u"Control", DISPID_DEVICE_CONTROL, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_BYREF | VT_VARIANT},
       [](T& d, DispatchCall& c) { return d.Control(c[0], c[1], c[2].pvarVal); }},
      {u"UpdateStorage", DISPID_DEVICE_UPDATE_STORAGE, DISPATCH_METHOD, {VT_DISPATCH},
       [](T& d, DispatchCall& c) { return d.UpdateStorage(c[0].pdispVal); }},
      {u"ResetConnection", DISPID_DEVICE_RESET_CONNECTION, DISPATCH_METHOD, {VT_DISPATCH},
       [](T& d, DispatchCall& c) { return d.ResetConnection(c[0].pdispVal); }},
      {u"SetStorage", DISPID_DEVICE_SET_STORAGE, DISPATCH_METHOD, {VT_DISPATCH},
       [](T& d, DispatchCall& c) { return d.SetStorage(c[0].pdispVal); }},
      {u"Prepare", DISPID_DEVICE_PREPARE, DISPATCH_METHOD, {VT_VARIANT, VT_DISPATCH},
       [](T& d, DispatchCall& c) { return d.Prepare(c[0], c[1].pdispVal); }},
      {u"Refresh", DISPID_DEVICE_REFRESH, DISPATCH_METHOD, {VT_VARIANT, VT_DISPATCH},
       [](T& d, DispatchCall& c) { return d.Refresh(c[0], c[1].pdispVal); }},
      {u"Construct", DISPID_DEVICE_CONSTRUCT, DISPATCH_METHOD, {VT_VARIANT, VT_BYREF | VT_VARIANT},
       [](T& d, DispatchCall& c) { return d.Construct(c[0], c[1].pvarVal); }},
      {u"Config", DISPID_DEVICE_CONFIG, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_BYREF | VT_VARIANT},
       [](T& d, DispatchCall& c) { return d.Config(c[0], c[1], c[2].pvarVal); }},
  };
  return members;
}

}  // namespace kelo::devices
