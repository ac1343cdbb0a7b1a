#include "platform/corelib/variants/data_object_variant.h"

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"

namespace kelo::corelib {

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

CDataObjectVariant::CDataObjectVariant() { VariantInit(&variant_); }

CDataObjectVariant::~CDataObjectVariant() { VariantClear(&variant_); }

LONG CDataObjectVariant::GetSize() {
  if (variant_.vt == VT_BSTR) return static_cast<LONG>(SysStringByteLen(variant_.bstrVal));
  return FixedSize(variant_.vt);
}

BYTE* CDataObjectVariant::GetBuffer(LONG size) {
  if (size < -1 || (size != -1 && size > GetSize())) return nullptr;
  if (variant_.vt == VT_BSTR) return reinterpret_cast<BYTE*>(variant_.bstrVal);
  if (FixedSize(variant_.vt) == 0) return nullptr;
  // Every plain value starts at the value storage of the VARIANT.
  return reinterpret_cast<BYTE*>(&variant_.llVal);
}

}  // namespace kelo::corelib
