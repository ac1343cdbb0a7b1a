/*
 * Holds its own copy of an engine's VARIANT, and keeps a failed copy visible as an error value.
 */
#include "frame/app/wrappers/engine_result.h"

#include "platform/oleaut/variant.h"

namespace kelo::app {

void CEngineResult::Reset() {
  status_ = E_FAIL;
  value_.Clear();
  message_.Empty();
}

void CEngineResult::SetValue(const VARIANT& value) {
  value_.Clear();
  const HRESULT copied = VariantCopy(&value_, &value);
  if (FAILED(copied)) {
    value_.vt = VT_ERROR;
    value_.scode = copied;
  }
}

CString CEngineResult::GetText() const {
  // A null BSTR reads as empty text too.
  return value_.vt == VT_BSTR && value_.bstrVal ? CString(value_.bstrVal) : CString();
}

}  // namespace kelo::app
