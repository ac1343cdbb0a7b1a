// CComParserObject: the COM face of a parser class. A parser module
// instantiates it with its CComParser class and its own dual interface
// (derived from IParser without methods of its own); the object answers
// IParser, the connection point of _IParserEvents and IDispatch.
//
//   class CComParserAcme final : public CComParserObject<CParserAcme, IParserAcme> {};
#pragma once

#include <span>
#include <utility>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/oleaut/variant.h"
#include "parsers/framework/com_parser.h"
#include "platform/contracts/parser_interfaces.h"

namespace kelo::parsers {

template <class TParser, class TInterface>
class CComParserObject
    : public ComObject<kelo::com::DispatchImpl<CComParserObject<TParser, TInterface>, TInterface>,
                       kelo::com::ConnectionPointContainerImpl>,
      public CParserEvents {
 public:
  static constexpr LONG kDefaultOptions = 0x400;

  // The parser class is made with this object as its event source and the
  // further arguments given here.
  template <class... Args>
  explicit CComParserObject(Args&&... args)
      : events_(this, DIID__IParserEvents), parser_(static_cast<CParserEvents*>(this), std::forward<Args>(args)...) {
    this->AddConnectionPoint(&events_);
  }
  ~CComParserObject() { events_.DisconnectAll(); }

  static std::span<const kelo::com::DispatchMember<CComParserObject>> DispatchMembers() {
    using Self = CComParserObject;
    static const kelo::com::DispatchMember<Self> members[] = {
        {u"DescribeDevice", DISPID_PARSER_DESCRIBE_DEVICE, DISPATCH_METHOD, {VT_DISPATCH},
         [](Self& s, kelo::com::DispatchCall& c) { return s.DescribeDevice(c[0].pdispVal); }},
        {u"WriteParserInfo", DISPID_PARSER_WRITE_PARSER_INFO, DISPATCH_METHOD, {VT_DISPATCH},
         [](Self& s, kelo::com::DispatchCall& c) { return s.WriteParserInfo(c[0].pdispVal); }},
        {u"PutData", DISPID_PARSER_PUT_DATA, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_UNKNOWN},
         [](Self& s, kelo::com::DispatchCall& c) { return s.PutData(c[0], c[1], c[2].punkVal); }},
        {u"Reset", DISPID_PARSER_RESET, DISPATCH_METHOD, {},
         [](Self& s, kelo::com::DispatchCall&) { return s.Reset(); }},
        {u"Options", DISPID_PARSER_OPTIONS, DISPATCH_PROPERTYPUT, {VT_I4},
         [](Self& s, kelo::com::DispatchCall& c) { return s.put_Options(c[0].lVal); }},
        {u"Options", DISPID_PARSER_OPTIONS, DISPATCH_PROPERTYGET, {},
         [](Self& s, kelo::com::DispatchCall& c) {
           c.result->vt = VT_I4;
           return s.get_Options(&c.result->lVal);
         }},
        {u"Request", DISPID_PARSER_REQUEST, DISPATCH_METHOD, {VT_UNKNOWN, VT_VARIANT, VT_VARIANT},
         [](Self& s, kelo::com::DispatchCall& c) { return s.Request(c[0].punkVal, c[1], c[2], c.result); }},
    };
    return members;
  }

  // IParser
  HRESULT DescribeDevice(IDispatch* Storage) override { return Guard([&] { return parser_.DescribeDevice(Storage); }); }
  HRESULT WriteParserInfo(IDispatch* Storage) override {
    return Guard([&] { return parser_.WriteParserInfo(Storage); });
  }
  HRESULT PutData(VARIANT Time, VARIANT Data, IUnknown* Host) override {
    return Guard([&] { return parser_.PutData(Time, Data, Host); });
  }
  HRESULT Reset() override { return Guard([&] { return parser_.Reset(); }); }
  HRESULT put_Options(LONG Options) override {
    options_ = Options;
    return S_OK;
  }
  HRESULT get_Options(LONG* Options) override {
    if (Options == nullptr) return E_POINTER;
    *Options = options_;
    return S_OK;
  }
  HRESULT Request(IUnknown* Host, VARIANT Hint, VARIANT In, VARIANT* Out) override {
    return Guard([&] { return parser_.Request(Host, Hint, In, Out); });
  }

  TParser& GetParser() { return parser_; }

  // Walks the sinks in connection order, each outside the point's lock, and
  // hands each the caller's pointer to fill.
  void FireOnNewRecord(IDispatch** storage) override {
    for (const CComPtr<IUnknown>& sink : events_.Sinks()) {
      CComPtr<IDispatch> dispatch;
      if (!sink || FAILED(sink->QueryInterface(IDispatch::kIid, reinterpret_cast<void**>(&dispatch))) || !dispatch) {
        continue;
      }
      VARIANT argument;
      VariantInit(&argument);
      argument.vt = VT_BYREF | VT_DISPATCH;
      argument.ppdispVal = storage;
      DISPPARAMS params{&argument, nullptr, 1, 0};
      dispatch->Invoke(DISPID_PARSER_EVENTS_ON_NEW_RECORD, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                       nullptr, nullptr, nullptr);
    }
  }

 private:
  // No exception leaves the module, and every one of them answers E_FAIL
  // (also running out of memory).
  template <class F>
  static HRESULT Guard(F&& f) noexcept {
    try {
      return f();
    } catch (...) {
      return E_FAIL;
    }
  }

  kelo::com::ConnectionPoint events_;
  TParser parser_;
  LONG options_ = kDefaultOptions;
};

}  // namespace kelo::parsers
