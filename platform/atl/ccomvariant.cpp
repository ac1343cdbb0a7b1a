#include "platform/atl/ccomvariant.h"

#include <cstring>
#include <memory>

#include "platform/atl/ansi_text.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/unknown.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace {

VARIANT& AsVariant(CComVariant& v) { return v; }

void SetText(CComVariant& v, const OLECHAR* text, std::size_t length, bool null_text) {
  v.vt = VT_BSTR;
  v.bstrVal = null_text ? nullptr : SysAllocStringLen(text, static_cast<UINT>(length));
  if (!null_text && v.bstrVal == nullptr) {
    v.vt = VT_ERROR;
    v.scode = E_OUTOFMEMORY;
  }
}

}  // namespace

CComVariant::CComVariant() { VariantInit(&AsVariant(*this)); }

CComVariant::~CComVariant() { Clear(); }

CComVariant::CComVariant(const VARIANT& other) : CComVariant() { SetCopyOf(other); }

CComVariant::CComVariant(const CComVariant& other) : CComVariant() { SetCopyOf(other); }

CComVariant::CComVariant(CComVariant&& other) noexcept : CComVariant() { Attach(&other); }

CComVariant::CComVariant(LPCOLESTR text) : CComVariant() {
  SetText(*this, text, text ? std::char_traits<char16_t>::length(text) : 0, text == nullptr);
}

CComVariant::CComVariant(LPCSTR text) : CComVariant() {
  std::u16string wide = text ? kelo::atl::detail::AnsiToUtf16(text) : std::u16string();
  SetText(*this, wide.data(), wide.size(), text == nullptr);
}

CComVariant::CComVariant(const CString& text) : CComVariant() {
  std::u16string wide = text.ToUtf16();
  SetText(*this, wide.data(), wide.size(), false);
}

CComVariant::CComVariant(const CComBSTR& text) : CComVariant() {
  auto view = text.View();
  SetText(*this, view.data(), view.size(), text.m_str == nullptr);
}

CComVariant::CComVariant(bool value) : CComVariant() {
  vt = VT_BOOL;
  boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

CComVariant::CComVariant(int value, VARTYPE type) : CComVariant() {
  if (type == VT_ERROR) {
    vt = VT_ERROR;
    scode = value;
  } else {
    vt = type == VT_INT ? VT_INT : VT_I4;
    lVal = value;
  }
}

CComVariant::CComVariant(unsigned int value, VARTYPE type) : CComVariant() {
  vt = type == VT_UINT ? VT_UINT : VT_UI4;
  ulVal = value;
}

CComVariant::CComVariant(BYTE value) : CComVariant() {
  vt = VT_UI1;
  bVal = value;
}

CComVariant::CComVariant(char value) : CComVariant() {
  vt = VT_I1;
  cVal = value;
}

CComVariant::CComVariant(short value) : CComVariant() {
  vt = VT_I2;
  iVal = value;
}

CComVariant::CComVariant(USHORT value) : CComVariant() {
  vt = VT_UI2;
  uiVal = value;
}

CComVariant::CComVariant(float value) : CComVariant() {
  vt = VT_R4;
  fltVal = value;
}

CComVariant::CComVariant(double value, VARTYPE type) : CComVariant() {
  vt = type == VT_DATE ? VT_DATE : VT_R8;
  dblVal = value;
}

CComVariant::CComVariant(LONGLONG value) : CComVariant() {
  vt = VT_I8;
  llVal = value;
}

CComVariant::CComVariant(ULONGLONG value) : CComVariant() {
  vt = VT_UI8;
  ullVal = value;
}

CComVariant::CComVariant(CY value) : CComVariant() {
  vt = VT_CY;
  cyVal = value;
}

CComVariant::CComVariant(IDispatch* value) : CComVariant() {
  vt = VT_DISPATCH;
  pdispVal = value;
  if (value) value->AddRef();
}

CComVariant::CComVariant(IUnknown* value) : CComVariant() {
  vt = VT_UNKNOWN;
  punkVal = value;
  if (value) value->AddRef();
}

CComVariant::CComVariant(const SAFEARRAY* value) : CComVariant() {
  if (value == nullptr) return;
  auto* source = const_cast<SAFEARRAY*>(value);
  VARTYPE element = VT_EMPTY;
  if (FAILED(SafeArrayGetVartype(source, &element))) {
    // Arrays made without a recorded type still name their kind by flags.
    if (value->fFeatures & FADF_BSTR) element = VT_BSTR;
    else if (value->fFeatures & FADF_UNKNOWN) element = VT_UNKNOWN;
    else if (value->fFeatures & FADF_DISPATCH) element = VT_DISPATCH;
    else if (value->fFeatures & FADF_VARIANT) element = VT_VARIANT;
    else {
      vt = VT_ERROR;
      scode = E_INVALIDARG;
      return;
    }
  }
  SAFEARRAY* copy = nullptr;
  HRESULT hr = SafeArrayCopy(source, &copy);
  if (FAILED(hr) || copy == nullptr) {
    vt = VT_ERROR;
    scode = FAILED(hr) ? hr : E_OUTOFMEMORY;
    return;
  }
  vt = VT_ARRAY | element;
  parray = copy;
}

CComVariant& CComVariant::operator=(const CComVariant& other) {
  if (this != &other) SetCopyOf(other);
  return *this;
}

CComVariant& CComVariant::operator=(CComVariant&& other) noexcept {
  if (this != &other) Attach(&other);
  return *this;
}

CComVariant& CComVariant::operator=(const VARIANT& other) {
  if (static_cast<const VARIANT*>(this) != &other) SetCopyOf(other);
  return *this;
}

void CComVariant::SetCopyOf(const VARIANT& other) {
  HRESULT hr = Copy(&other);
  if (FAILED(hr)) {
    Clear();
    vt = VT_ERROR;
    scode = hr;
  }
}

bool CComVariant::operator==(const VARIANT& other) const {
  if (static_cast<const VARIANT*>(this) == &other) return true;
  if (vt != other.vt) return false;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BOOL: return boolVal == other.boolVal;
    case VT_UI1: return bVal == other.bVal;
    case VT_I2: return iVal == other.iVal;
    case VT_I4: return lVal == other.lVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: return dblVal == other.dblVal;
    case VT_ERROR: return scode == other.scode;
    case VT_DISPATCH: return pdispVal == other.pdispVal;
    case VT_UNKNOWN: return punkVal == other.punkVal;
    case VT_BSTR: {
      UINT bytes = SysStringByteLen(bstrVal);
      return bytes == SysStringByteLen(other.bstrVal) &&
             (bytes == 0 || std::memcmp(bstrVal, other.bstrVal, bytes) == 0);
    }
    default: return false;
  }
}

HRESULT CComVariant::Clear() { return VariantClear(this); }

HRESULT CComVariant::Copy(const VARIANT* source) {
  if (source == nullptr) return E_POINTER;
  return VariantCopy(this, source);
}

HRESULT CComVariant::Attach(VARIANT* source) {
  if (source == nullptr) return E_INVALIDARG;
  if (source == static_cast<VARIANT*>(this)) return S_OK;
  HRESULT hr = Clear();
  if (FAILED(hr)) return hr;
  std::memcpy(static_cast<VARIANT*>(this), source, sizeof(VARIANT));
  source->vt = VT_EMPTY;
  return S_OK;
}

HRESULT CComVariant::Detach(VARIANT* target) {
  if (target == nullptr) return E_POINTER;
  if (target == static_cast<VARIANT*>(this)) return S_OK;
  HRESULT hr = VariantClear(target);
  if (FAILED(hr)) return hr;
  std::memcpy(target, static_cast<VARIANT*>(this), sizeof(VARIANT));
  vt = VT_EMPTY;
  return S_OK;
}

HRESULT CComVariant::ChangeType(VARTYPE type, const VARIANT* source) {
  VARIANT converted;
  VariantInit(&converted);
  HRESULT hr = VariantChangeType(&converted, source ? source : this, 0, type);
  if (FAILED(hr)) return hr;
  Clear();
  std::memcpy(static_cast<VARIANT*>(this), &converted, sizeof(VARIANT));
  return S_OK;
}
