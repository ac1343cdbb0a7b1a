// CComCommunicationObject: the COM face of a transport class over its
// implementation (a CComCommunication). It holds the option word and the
// connection point of _ICommunicationEvents.
//
//   class CComFooTransport final : public CComCommunicationObject<CFooTransport, IFooTransport> {};
#pragma once

#include <span>

#include "platform/contracts/transport_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/guard.h"
#include "platform/oleaut/variant.h"
#include "transports/framework/com_communication.h"

namespace kelo::transports {

template <class TImpl, class TInterface>
class CComCommunicationObject
    : public ComObject<kelo::com::DispatchImpl<CComCommunicationObject<TImpl, TInterface>, TInterface>,
                       kelo::com::ConnectionPointContainerImpl>,
      public CCommunicationEvents {
 public:
  static constexpr LONG kDefaultOptions = 1024;

  CComCommunicationObject() : events_(this, DIID__ICommunicationEvents), impl_(this) {
    this->AddConnectionPoint(&events_);
  }
  ~CComCommunicationObject() { events_.DisconnectAll(); }

  HRESULT put_Options(LONG Options) override {
    options_ = Options;
    return S_OK;
  }
  HRESULT get_Options(LONG* Options) override {
    if (Options == nullptr) return E_POINTER;
    *Options = options_;
    return S_OK;
  }
  HRESULT SetStream(IUnknown* Stream) override { return kelo::com::Guard([&] { return impl_.SetStream(Stream); }); }
  HRESULT Start() override { return kelo::com::Guard([&] { return impl_.StartTransport(); }); }
  HRESULT Stop() override { return kelo::com::Guard([&] { return impl_.StopTransport(); }); }
  HRESULT Send(VARIANT Data) override { return kelo::com::Guard([&] { return impl_.Send(Data); }); }
  HRESULT SetParser(IUnknown* Parser) override { return kelo::com::Guard([&] { return impl_.SetParser(Parser); }); }
  HRESULT GetParser(IUnknown** Parser) override { return kelo::com::Guard([&] { return impl_.GetParser(Parser); }); }
  HRESULT Configure(IDispatch* Storage) override { return kelo::com::Guard([&] { return impl_.Configure(Storage); }); }
  HRESULT WriteParameters(IDispatch* Storage) override {
    return kelo::com::Guard([&] { return impl_.WriteParameters(Storage); });
  }
  HRESULT Control(VARIANT Hint, VARIANT In, VARIANT* Out) override {
    return kelo::com::Guard([&] { return impl_.Control(Hint, In, Out); });
  }
  HRESULT Reserved1(IDispatch* Storage) override { return kelo::com::Guard([&] { return impl_.Reserved1(Storage); }); }
  HRESULT Reserved2(IDispatch* Storage) override { return kelo::com::Guard([&] { return impl_.Reserved2(Storage); }); }

  ICommunication* GetCommunication() override { return this; }
  CComVariant FireGetFolder(LONG type) override {
    CComVariant folder;
    for (const CComPtr<IUnknown>& sink : events_.Sinks()) {
      CComPtr<IDispatch> dispatch;
      if (!sink || FAILED(sink->QueryInterface(IDispatch::kIid, reinterpret_cast<void**>(&dispatch))) ||
          !dispatch) {
        continue;
      }
      VARIANT args[2];
      VariantInit(&args[0]);
      VariantInit(&args[1]);
      args[0].vt = VT_BYREF | VT_VARIANT;  // Folder, the last argument first
      args[0].pvarVal = &folder;
      args[1].vt = VT_I4;
      args[1].lVal = type;
      DISPPARAMS params{args, nullptr, 2, 0};
      dispatch->Invoke(DISPID_COMMUNICATION_EVENTS_ON_GET_FOLDER, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                       &params, nullptr, nullptr, nullptr);
    }
    return folder;
  }

  TImpl& Impl() { return impl_; }

  static std::span<const kelo::com::DispatchMember<CComCommunicationObject>> DispatchMembers() {
    using Self = CComCommunicationObject;
    using kelo::com::DispatchCall;
    static const kelo::com::DispatchMember<Self> members[] = {
        {u"Options", DISPID_COMMUNICATION_OPTIONS, DISPATCH_PROPERTYPUT, {VT_I4},
         [](Self& s, DispatchCall& c) { return s.put_Options(c[0].lVal); }},
        {u"Options", DISPID_COMMUNICATION_OPTIONS, DISPATCH_PROPERTYGET, {},
         [](Self& s, DispatchCall& c) {
           c.result->vt = VT_I4;
           return s.get_Options(&c.result->lVal);
         }},
        {u"SetStream", DISPID_COMMUNICATION_SET_STREAM, DISPATCH_METHOD, {VT_UNKNOWN},
         [](Self& s, DispatchCall& c) { return s.SetStream(c[0].punkVal); }},
        {u"Start", DISPID_COMMUNICATION_START, DISPATCH_METHOD, {}, [](Self& s, DispatchCall&) { return s.Start(); }},
        {u"Stop", DISPID_COMMUNICATION_STOP, DISPATCH_METHOD, {}, [](Self& s, DispatchCall&) { return s.Stop(); }},
        {u"Send", DISPID_COMMUNICATION_SEND, DISPATCH_METHOD, {VT_VARIANT},
         [](Self& s, DispatchCall& c) { return s.Send(c[0]); }},
        {u"SetParser", DISPID_COMMUNICATION_SET_PARSER, DISPATCH_METHOD, {VT_UNKNOWN},
         [](Self& s, DispatchCall& c) { return s.SetParser(c[0].punkVal); }},
        {u"GetParser", DISPID_COMMUNICATION_GET_PARSER, DISPATCH_METHOD, {},
         [](Self& s, DispatchCall& c) {
           c.result->vt = VT_UNKNOWN;
           return s.GetParser(&c.result->punkVal);
         }},
        {u"Configure", DISPID_COMMUNICATION_CONFIGURE, DISPATCH_METHOD, {VT_DISPATCH},
         [](Self& s, DispatchCall& c) { return s.Configure(c[0].pdispVal); }},
        {u"WriteParameters", DISPID_COMMUNICATION_WRITE_PARAMETERS, DISPATCH_METHOD, {VT_DISPATCH},
         [](Self& s, DispatchCall& c) { return s.WriteParameters(c[0].pdispVal); }},
        {u"Control", DISPID_COMMUNICATION_CONTROL, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT},
         [](Self& s, DispatchCall& c) { return s.Control(c[0], c[1], c.result); }},
        {u"Reserved1", DISPID_COMMUNICATION_RESERVED1, DISPATCH_METHOD, {VT_DISPATCH},
         [](Self& s, DispatchCall& c) { return s.Reserved1(c[0].pdispVal); }},
        {u"Reserved2", DISPID_COMMUNICATION_RESERVED2, DISPATCH_METHOD, {VT_DISPATCH},
         [](Self& s, DispatchCall& c) { return s.Reserved2(c[0].pdispVal); }},
    };
    return members;
  }

 private:
  kelo::com::ConnectionPoint events_;
  TImpl impl_;
  LONG options_ = kDefaultOptions;
};

}  // namespace kelo::transports
