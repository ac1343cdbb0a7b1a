#include "corelib/variants/data_object_variant.h"

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"

namespace {

LONG FixedSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_BOOL:
    case VT_UI2: return 2;
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
    case VT_UI4:
    case VT_INT:
    case VT_UINT: return 4;
    case VT_R8:
    case VT_CY:
    case VT_DATE: return 8;
    default: return 0;
  }
}

}  // namespace

CDataObjectVariant::CDataObjectVariant() { VariantInit(&m_variant); }

CDataObjectVariant::~CDataObjectVariant() { VariantClear(&m_variant); }

LONG CDataObjectVariant::GetSize() {
  if (m_variant.vt == VT_BSTR) return static_cast<LONG>(SysStringByteLen(m_variant.bstrVal));
  return FixedSize(m_variant.vt);
}

BYTE* CDataObjectVariant::GetBuffer(LONG size) {
  if (size < -1 || (size != -1 && size > GetSize())) return nullptr;
  if (m_variant.vt == VT_BSTR) return reinterpret_cast<BYTE*>(m_variant.bstrVal);
  if (FixedSize(m_variant.vt) == 0) return nullptr;
  // Every plain value starts at the value storage of the VARIANT.
  return reinterpret_cast<BYTE*>(&m_variant.llVal);
}
