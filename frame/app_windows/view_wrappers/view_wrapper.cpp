/*
 * Turns calls by dispatch id into IDispatch::Invoke on the hosted control, letting through only
 * what the wrapper's table row offers. GetProperty, SetProperty and SafeInvoke all end in Invoke,
 * so the check and the argument layout live in one place.
 */
#include "frame/app_windows/view_wrappers/view_wrapper.h"

#include <algorithm>
#include <vector>

#include "platform/com/guid_text.h"

namespace kelo::app {

const CString& CGuiViewWrapper::GetClsidString() const {
  if (clsid_text_.IsEmpty()) clsid_text_ = CString(kelo::com::GuidToString(GetClsid()).c_str());
  return clsid_text_;
}

bool CGuiViewWrapper::Offers(DISPID id, WORD kind) const {
  // Every bit of kind must be present, so asking for get and put together fails on a read-only
  // member.
  return std::any_of(traits_.members.begin(), traits_.members.end(),
                     [&](const ViewMember& member) { return member.id == id && (member.kinds & kind) == kind; });
}

HRESULT CGuiViewWrapper::Invoke(DISPID id, WORD kind, std::span<const VARIANT> arguments, VARIANT* result) const {
  // Checked before the control is looked up, so an unoffered member gives the same answer with or
  // without a control.
  if (!Offers(id, kind)) return DISP_E_MEMBERNOTFOUND;
  CComPtr<IDispatch> dispatch = Query<IDispatch>();
  if (!dispatch) return E_UNEXPECTED;
  // A dispatch call takes its arguments last first; the control may change
  // them in place, so it gets copies.
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPID put_id = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // Automation expects the new value of a property put to be a named argument with the id
  // DISPID_PROPERTYPUT.
  if (kind == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put_id;
    params.cNamedArgs = 1;
  }
  CComVariant answer;
  const HRESULT hr = dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, &answer, nullptr, nullptr);
  // Ownership of the answer moves to the caller. On failure result is left untouched.
  if (SUCCEEDED(hr) && result) answer.Detach(result);
  return hr;
}

HRESULT CGuiViewWrapper::GetProperty(DISPID id, VARIANT* value) const {
  return Invoke(id, DISPATCH_PROPERTYGET, {}, value);
}

HRESULT CGuiViewWrapper::SetProperty(DISPID id, const VARIANT& value) const {
  return Invoke(id, DISPATCH_PROPERTYPUT, std::span<const VARIANT>(&value, 1), nullptr);
}

CComVariant CGuiViewWrapper::SafeInvoke(DISPID id, WORD kind, std::span<const VARIANT> arguments) const {
  CComVariant result;
  if (FAILED(Invoke(id, kind, arguments, &result))) result.Clear();
  return result;
}

}  // namespace kelo::app
