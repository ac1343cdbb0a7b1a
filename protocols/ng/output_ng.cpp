#include "protocols/ng/output_ng.h"

#include "corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"

bool COutputNg::SetBytes(const void* data, ULONG length) {
  m_value.Clear();
  if (data == nullptr || length == 0) return true;
  if (CComSafeArrayExt::FromBytes(&m_value, data, length)) return true;
  m_value.Clear();
  m_value.vt = VT_ERROR;
  m_value.scode = E_OUTOFMEMORY;
  return false;
}

bool COutputNg::GetBytes(VARIANT* target) {
  if (target == nullptr || m_value.vt != (VT_ARRAY | VT_UI1)) return false;
  VariantClear(target);
  return SUCCEEDED(VariantCopy(target, &m_value));
}

bool COutputNgDummy::GetBytes(VARIANT* target) {
  if (target != nullptr) VariantClear(target);
  return true;
}
