/*
 * Calls a method of an automation object by name: it queries for IDispatch, turns the name into a
 * DISPID and invokes that. The first step that fails ends the call, and the result is then left
 * untouched.
 */
#include "kits/dialog_kit/dispatch_call.h"

#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::dialogs {

HRESULT CallMethod(IUnknown* control, const char16_t* name, std::initializer_list<VARIANT> arguments,
                   VARIANT* result) {
  if (control == nullptr) return E_POINTER;
  CComPtr<IDispatch> dispatch;
  if (FAILED(control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))) || !dispatch)
    return E_NOINTERFACE;
  LPOLESTR names[] = {const_cast<LPOLESTR>(reinterpret_cast<LPCOLESTR>(name))};
  DISPID id = DISPID_UNKNOWN;
  if (HRESULT hr = dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id); FAILED(hr)) return hr;
  // DISPPARAMS hold the arguments last first.
  std::vector<VARIANT> reversed(arguments.begin(), arguments.end());
  // Arguments 1, 2, 3 go out as 3, 2, 1. The VARIANTs are copied bitwise and not cleared here, so
  // the caller still owns what they refer to.
  std::vector<VARIANT> ordered(reversed.rbegin(), reversed.rend());
  DISPPARAMS parameters{ordered.empty() ? nullptr : ordered.data(), nullptr, static_cast<UINT>(ordered.size()), 0};
  CComVariant answer;
  const HRESULT hr = dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, &answer, nullptr, nullptr);
  if (FAILED(hr) || result == nullptr) return hr;
  // Hands the answer over, so the caller has to clear it.
  return answer.Detach(result);
}

}  // namespace kelo::dialogs
