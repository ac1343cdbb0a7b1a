// CComProtocol: the core of every protocol class, an option word and the
// current state; CComProtocolObject puts the COM face of a module's dual
// interface (derived from IProtocol without methods of its own) over it.
//
//   class ComProtocolAcme final : public CComProtocolObject<IProtocolAcme> {
//    public:
//     ComProtocolAcme() { SetState(MakeManaged<CProtocolStateAcme>()); }
//   };
#pragma once

#include <span>

#include "platform/com/com_object.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/guard.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/contracts/protocol_interfaces.h"
#include "protocols/framework/protocol_state.h"

namespace kelo::protocols {

class CComProtocol {
 public:
  static constexpr LONG kDefaultOptions = 1024;

  CComProtocol() = default;
  virtual ~CComProtocol() = default;

  HRESULT PutOptions(LONG options);
  HRESULT GetOptions(LONG* options) const;
  // Both answer S_OK also without a state; the state answered by the
  // handler becomes current (retained before the old one goes). The
  // caller's VARIANTs are handed to the state as they are.
  HRESULT Process(VARIANT* input, VARIANT* output, VARIANT* result);
  HRESULT Control(VARIANT* hint, VARIANT* in, VARIANT* out);
  HRESULT SetStationAddress(IDispatch* parameters);

  void SetState(kelo::corelib::CManagedObjectPtr<CProtocolState> state) { state_ = std::move(state); }
  CProtocolState* GetState() const { return state_.Get(); }

 private:
  LONG options_ = kDefaultOptions;
  kelo::corelib::CManagedObjectPtr<CProtocolState> state_;
};

template <class TInterface>
class CComProtocolObject : public ComObject<kelo::com::DispatchImpl<CComProtocolObject<TInterface>, TInterface>>,
                           public CComProtocol {
 public:
  HRESULT put_Options(LONG Options) override { return PutOptions(Options); }
  HRESULT get_Options(LONG* Options) override { return GetOptions(Options); }
  HRESULT Reserved1(VARIANT) override { return E_NOTIMPL; }
  HRESULT Process(VARIANT Input, VARIANT* Output, VARIANT* Result) override {
    return kelo::com::Guard([&] { return CComProtocol::Process(&Input, Output, Result); });
  }
  HRESULT Control(VARIANT Hint, VARIANT In, VARIANT* Out) override {
    return kelo::com::Guard([&] { return CComProtocol::Control(&Hint, &In, Out); });
  }
  HRESULT SetStationAddress(IDispatch* Parameters) override {
    return kelo::com::Guard([&] { return CComProtocol::SetStationAddress(Parameters); });
  }
  HRESULT Reserved2(VARIANT) override { return E_NOTIMPL; }

  static std::span<const kelo::com::DispatchMember<CComProtocolObject>> DispatchMembers() {
    using Self = CComProtocolObject;
    using kelo::com::DispatchCall;
    static const kelo::com::DispatchMember<Self> members[] = {
        {u"Options", DISPID_PROTOCOL_OPTIONS, DISPATCH_PROPERTYPUT, {VT_I4},
         [](Self& s, DispatchCall& c) { return s.put_Options(c[0].lVal); }},
        {u"Options", DISPID_PROTOCOL_OPTIONS, DISPATCH_PROPERTYGET, {},
         [](Self& s, DispatchCall& c) {
           c.result->vt = VT_I4;
           return s.get_Options(&c.result->lVal);
         }},
        {u"Reserved1", DISPID_PROTOCOL_RESERVED1, DISPATCH_METHOD, {VT_VARIANT},
         [](Self& s, DispatchCall& c) { return s.Reserved1(c[0]); }},
        {u"Process", DISPID_PROTOCOL_PROCESS, DISPATCH_METHOD, {VT_VARIANT, VT_BYREF | VT_VARIANT, VT_BYREF | VT_VARIANT},
         [](Self& s, DispatchCall& c) { return s.Process(c[0], c[1].pvarVal, c[2].pvarVal); }},
        {u"Control", DISPID_PROTOCOL_CONTROL, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_BYREF | VT_VARIANT},
         [](Self& s, DispatchCall& c) { return s.Control(c[0], c[1], c[2].pvarVal); }},
        {u"SetStationAddress", DISPID_PROTOCOL_SET_STATION_ADDRESS, DISPATCH_METHOD, {VT_DISPATCH},
         [](Self& s, DispatchCall& c) { return s.SetStationAddress(c[0].pdispVal); }},
        {u"Reserved2", DISPID_PROTOCOL_RESERVED2, DISPATCH_METHOD, {VT_VARIANT},
         [](Self& s, DispatchCall& c) { return s.Reserved2(c[0]); }},
    };
    return members;
  }
};

}  // namespace kelo::protocols
