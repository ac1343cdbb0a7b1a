#include "protocols/ng/output_ng.h"

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"

namespace kelo::protocols {

using kelo::corelib::CComSafeArrayExt;

bool COutputNg::SetBytes(const void* data, ULONG length) {
  value_.Clear();
  if (data == nullptr || length == 0) return true;
  if (CComSafeArrayExt::FromBytes(&value_, data, length)) return true;
  value_.Clear();
  value_.vt = VT_ERROR;
  value_.scode = E_OUTOFMEMORY;
  return false;
}

bool COutputNg::GetBytes(VARIANT* target) {
  if (target == nullptr || value_.vt != (VT_ARRAY | VT_UI1)) return false;
  VariantClear(target);
  return SUCCEEDED(VariantCopy(target, &value_));
}

bool COutputNgDummy::GetBytes(VARIANT* target) {
  if (target != nullptr) VariantClear(target);
  return true;
}

}  // namespace kelo::protocols
