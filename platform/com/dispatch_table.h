// DispatchImpl: the IDispatch half of a dual interface, driven by a table
// of members instead of a type library.
//
//   class CComWidget : public ComObject<kelo::com::DispatchImpl<CComWidget, IWidget>> {
//    public:
//     static std::span<const kelo::com::DispatchMember<CComWidget>> DispatchMembers();
//     HRESULT Add(LONG a, LONG b, LONG* sum) override;
//   };
//
//   std::span<const DispatchMember<CComWidget>> CComWidget::DispatchMembers() {
//     static const DispatchMember<CComWidget> members[] = {
//         {u"Add", 1, DISPATCH_METHOD, {VT_I4, VT_I4},
//          [](CComWidget& w, DispatchCall& c) {
//            c.result->vt = VT_I4;
//            return w.Add(c[0].lVal, c[1].lVal, &c.result->lVal);
//          }},
//     };
//     return members;
//   }
//
// Invoke checks the call kind and the argument count, converts every
// argument to its declared type (in declaration order, although DISPPARAMS
// holds them last first), passes by-reference arguments through so that
// answers reach the caller, and hands the call's locale on. A failure of the
// member becomes DISP_E_EXCEPTION with the thread's error information when
// the caller asks for exception information.
#pragma once

#include <array>
#include <span>

#include "platform/com/error_info.h"
#include "platform/com/guard.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/variant.h"

namespace kelo::com {

struct DispatchCall {
  VARIANT* args;  // declaration order: args[0] is the first argument
  UINT count;
  VARIANT* result;  // always present; left VT_EMPTY by members without one
  LCID lcid;
  VARIANT& operator[](UINT i) const { return args[i]; }
};

inline constexpr std::size_t kMaxDispatchParams = 8;

template <class T>
struct DispatchMember {
  const char16_t* name;
  DISPID id;
  WORD kind;  // one of DISPATCH_METHOD, _PROPERTYGET, _PROPERTYPUT, _PROPERTYPUTREF
  // Declared types, VT_EMPTY ends the list; VT_BYREF | t is an in-out argument.
  std::array<VARTYPE, kMaxDispatchParams> params;
  HRESULT (*call)(T& self, DispatchCall& call);

  UINT param_count() const {
    UINT n = 0;
    while (n < params.size() && params[n] != VT_EMPTY) ++n;
    return n;
  }
};

namespace detail {

inline char16_t FoldCase(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 32);
  return c;
}

inline bool SameName(const char16_t* a, const char16_t* b) {
  for (; *a && *b; ++a, ++b)
    if (FoldCase(*a) != FoldCase(*b)) return false;
  return *a == *b;
}

// The argument of declaration index i in the form the member declared, or a failure.
class ConvertedArgs {
 public:
  explicit ConvertedArgs(UINT n) : n_(n) {
    for (UINT i = 0; i < n_; ++i) {
      VariantInit(&args_[i]);
      VariantInit(&inner_[i]);
    }
  }
  ConvertedArgs(const ConvertedArgs&) = delete;
  ConvertedArgs& operator=(const ConvertedArgs&) = delete;
  ~ConvertedArgs() {
    for (UINT i = 0; i < n_; ++i) {
      if (!(args_[i].vt & VT_BYREF)) VariantClear(&args_[i]);
      VariantClear(&inner_[i]);
    }
  }

  HRESULT Convert(UINT i, VARIANT& source, VARTYPE declared, LCID lcid) {
    if (declared & VT_BYREF) {
      if (source.vt == declared) {
        args_[i] = source;  // the caller's storage: answers go straight back
        return S_OK;
      }
      if (declared == (VT_BYREF | VT_VARIANT)) {
        // Passed by value: the member may write, the caller sees nothing.
        HRESULT hr = VariantCopyInd(&inner_[i], &source);
        if (FAILED(hr)) return hr;
        args_[i].vt = VT_BYREF | VT_VARIANT;
        args_[i].pvarVal = &inner_[i];
        return S_OK;
      }
      return DISP_E_TYPEMISMATCH;
    }
    if (declared == VT_VARIANT) return VariantCopyInd(&args_[i], &source);
    HRESULT hr = VariantChangeTypeEx(&args_[i], &source, lcid, 0, declared);
    if (hr == DISP_E_OVERFLOW || hr == E_OUTOFMEMORY) return hr;
    return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
  }

  VARIANT* data() { return args_.data(); }

 private:
  UINT n_;
  std::array<VARIANT, kMaxDispatchParams> args_;
  std::array<VARIANT, kMaxDispatchParams> inner_;
};

inline void FillException(EXCEPINFO* info, HRESULT hr) {
  *info = EXCEPINFO{};
  info->scode = hr;
  CComPtr<IErrorInfo> error;
  if (GetErrorInfo(0, &error) == S_OK && error) {
    error->GetSource(&info->bstrSource);
    error->GetDescription(&info->bstrDescription);
    error->GetHelpFile(&info->bstrHelpFile);
    error->GetHelpContext(&info->dwHelpContext);
  }
}

}  // namespace detail

template <class T>
HRESULT DispatchGetIDsOfNames(std::span<const DispatchMember<T>> members, REFIID riid, LPOLESTR* names,
                              UINT count, DISPID* ids) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!names || !ids || count == 0) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (!names[0]) return DISP_E_UNKNOWNNAME;
  for (const auto& m : members) {
    if (detail::SameName(m.name, names[0])) {
      ids[0] = m.id;
      // Members take no named arguments.
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

template <class T>
HRESULT DispatchInvoke(std::span<const DispatchMember<T>> members, T& self, DISPID id, REFIID riid,
                       LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                       UINT* arg_err) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!params || (params->cArgs && !params->rgvarg) || (params->cNamedArgs && !params->rgdispidNamedArgs))
    return E_INVALIDARG;
  const DispatchMember<T>* member = nullptr;
  for (const auto& m : members)
    if (m.id == id && (m.kind & flags)) member = member ? member : &m;
  if (!member) return DISP_E_MEMBERNOTFOUND;

  // The value of a property put is named DISPID_PROPERTYPUT; no other name is known.
  const bool put = member->kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  if (params->cNamedArgs > 1 ||
      (params->cNamedArgs == 1 && (!put || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)))
    return DISP_E_NONAMEDARGS;
  const UINT n = member->param_count();
  if (params->cArgs != n) return DISP_E_BADPARAMCOUNT;

  return Guard([&] {
    detail::ConvertedArgs args(n);
    for (UINT i = 0; i < n; ++i) {
      const UINT at = n - 1 - i;  // DISPPARAMS holds the last argument first
      HRESULT hr = args.Convert(i, params->rgvarg[at], member->params[i], lcid);
      if (FAILED(hr)) {
        if (arg_err) *arg_err = at;
        return hr;
      }
    }
    VARIANT answer;
    VariantInit(&answer);
    DispatchCall call{args.data(), n, &answer, lcid};
    HRESULT hr = Guard([&] { return member->call(self, call); });
    if (result && SUCCEEDED(hr)) {
      *result = answer;
    } else {
      VariantClear(&answer);
    }
    if (FAILED(hr) && excep) {
      detail::FillException(excep, hr);
      return DISP_E_EXCEPTION;
    }
    return hr;
  });
}

template <class Derived, class IDual>
class DispatchImpl : public IDual {
 public:
  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    if (!pctinfo) return E_INVALIDARG;
    *pctinfo = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return DispatchGetIDsOfNames(Derived::DispatchMembers(), riid, names, count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, UINT* arg_err) override {
    return DispatchInvoke(Derived::DispatchMembers(), static_cast<Derived&>(*this), id, riid, lcid, flags,
                          params, result, excep, arg_err);
  }

 protected:
  ~DispatchImpl() = default;
};

}  // namespace kelo::com
