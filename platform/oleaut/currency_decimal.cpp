/*
 * Converts CY and DECIMAL values to and from doubles, 64-bit integers and text, and compares two
 * DECIMALs, by handing the work to the VARIANT code. Each conversion refuses null pointers, lets
 * Change fill a stack VARIANT through a lambda and convert it, then copies the wanted field of the
 * result to the caller. When a conversion fails, its HRESULT is passed on and the caller's output
 * keeps its old value. VarDecCmp needs no conversion, so it gives two VARIANTs straight to VarCmp.
 */
#include "platform/oleaut/currency_decimal.h"

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/var_cmp.h"
#include "platform/oleaut/variant.h"

namespace {

// Every conversion here is one VariantChangeTypeEx from a stack VARIANT.
template <class Set>
HRESULT Change(Set set, VARTYPE vt, LCID lcid, VARIANT* out) {
  VARIANT in;
  // `in` only borrows what `set` stores in it. For text the calling function keeps the BSTR and
  // frees it, so `in` is not cleared here.
  VariantInit(&in);
  set(in);
  // The destination must hold a valid type before the conversion, since `out` arrives as
  // uninitialised stack memory.
  VariantInit(out);
  HRESULT hr = VariantChangeTypeEx(out, &in, lcid, 0, vt);
  return hr;
}

// Used where neither side is text. The conversions from and to text pass on the caller's lcid
// instead.
constexpr LCID kNeutral = 0x0409;

}  // namespace

HRESULT VarDecFromR8(DOUBLE dblIn, DECIMAL* pdecOut) {
  if (!pdecOut) return E_INVALIDARG;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.vt = VT_R8; v.dblVal = dblIn; }, VT_DECIMAL, kNeutral, &out);
  // wReserved of a DECIMAL shares its storage with the vt of the VARIANT, so the copy carries the
  // type tag until it is set to 0.
  if (SUCCEEDED(hr)) *pdecOut = out.decVal, pdecOut->wReserved = 0;
  return hr;
}

HRESULT VarDecFromI8(LONGLONG i64In, DECIMAL* pdecOut) {
  if (!pdecOut) return E_INVALIDARG;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.vt = VT_I8; v.llVal = i64In; }, VT_DECIMAL, kNeutral, &out);
  if (SUCCEEDED(hr)) *pdecOut = out.decVal, pdecOut->wReserved = 0;
  return hr;
}

HRESULT VarDecFromUI8(ULONGLONG ui64In, DECIMAL* pdecOut) {
  if (!pdecOut) return E_INVALIDARG;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.vt = VT_UI8; v.ullVal = ui64In; }, VT_DECIMAL, kNeutral, &out);
  if (SUCCEEDED(hr)) *pdecOut = out.decVal, pdecOut->wReserved = 0;
  return hr;
}

HRESULT VarDecFromCy(CY cyIn, DECIMAL* pdecOut) {
  if (!pdecOut) return E_INVALIDARG;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.vt = VT_CY; v.cyVal = cyIn; }, VT_DECIMAL, kNeutral, &out);
  if (SUCCEEDED(hr)) *pdecOut = out.decVal, pdecOut->wReserved = 0;
  return hr;
}

// The flags argument is unnamed and has no effect.
HRESULT VarDecFromStr(LPCOLESTR strIn, LCID lcid, ULONG, DECIMAL* pdecOut) {
  if (!strIn || !pdecOut) return E_INVALIDARG;
  // The VARIANT needs a real BSTR with its length prefix, which a plain zero-terminated string
  // lacks.
  BSTR text = SysAllocString(strIn);
  if (!text) return E_OUTOFMEMORY;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.vt = VT_BSTR; v.bstrVal = text; }, VT_DECIMAL, lcid, &out);
  // Freed before the result is looked at, so success and failure both release the copy.
  SysFreeString(text);
  if (SUCCEEDED(hr)) *pdecOut = out.decVal, pdecOut->wReserved = 0;
  return hr;
}

HRESULT VarR8FromDec(const DECIMAL* pdecIn, DOUBLE* pdblOut) {
  if (!pdecIn || !pdblOut) return E_INVALIDARG;
  VARIANT out;
  // decVal covers the whole VARIANT including vt, so the tag has to be written after the value or
  // it would be overwritten.
  HRESULT hr = Change([&](VARIANT& v) { v.decVal = *pdecIn; v.vt = VT_DECIMAL; }, VT_R8, kNeutral, &out);
  if (SUCCEEDED(hr)) *pdblOut = out.dblVal;
  return hr;
}

HRESULT VarI8FromDec(const DECIMAL* pdecIn, LONGLONG* pi64Out) {
  if (!pdecIn || !pi64Out) return E_INVALIDARG;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.decVal = *pdecIn; v.vt = VT_DECIMAL; }, VT_I8, kNeutral, &out);
  if (SUCCEEDED(hr)) *pi64Out = out.llVal;
  return hr;
}

HRESULT VarCyFromDec(const DECIMAL* pdecIn, CY* pcyOut) {
  if (!pdecIn || !pcyOut) return E_INVALIDARG;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.decVal = *pdecIn; v.vt = VT_DECIMAL; }, VT_CY, kNeutral, &out);
  if (SUCCEEDED(hr)) *pcyOut = out.cyVal;
  return hr;
}

HRESULT VarBstrFromDec(const DECIMAL* pdecIn, LCID lcid, ULONG, BSTR* pbstrOut) {
  if (!pdecIn || !pbstrOut) return E_INVALIDARG;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.decVal = *pdecIn; v.vt = VT_DECIMAL; }, VT_BSTR, lcid, &out);
  // Ownership of the string moves to the caller, who frees it with SysFreeString. Clearing `out`
  // here would free it too early.
  if (SUCCEEDED(hr)) *pbstrOut = out.bstrVal;
  return hr;
}

HRESULT VarDecCmp(const DECIMAL* pdecLeft, const DECIMAL* pdecRight) {
  if (!pdecLeft || !pdecRight) return E_INVALIDARG;
  VARIANT a, b;
  // As in the conversions from DECIMAL, the value goes in first and vt second.
  a.decVal = *pdecLeft;
  a.vt = VT_DECIMAL;
  b.decVal = *pdecRight;
  b.vt = VT_DECIMAL;
  return VarCmp(&a, &b, kNeutral, 0);
}

HRESULT VarCyFromR8(DOUBLE dblIn, CY* pcyOut) {
  if (!pcyOut) return E_INVALIDARG;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.vt = VT_R8; v.dblVal = dblIn; }, VT_CY, kNeutral, &out);
  if (SUCCEEDED(hr)) *pcyOut = out.cyVal;
  return hr;
}

HRESULT VarCyFromI8(LONGLONG i64In, CY* pcyOut) {
  if (!pcyOut) return E_INVALIDARG;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.vt = VT_I8; v.llVal = i64In; }, VT_CY, kNeutral, &out);
  if (SUCCEEDED(hr)) *pcyOut = out.cyVal;
  return hr;
}

HRESULT VarCyFromStr(LPCOLESTR strIn, LCID lcid, ULONG, CY* pcyOut) {
  if (!strIn || !pcyOut) return E_INVALIDARG;
  BSTR text = SysAllocString(strIn);
  if (!text) return E_OUTOFMEMORY;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.vt = VT_BSTR; v.bstrVal = text; }, VT_CY, lcid, &out);
  SysFreeString(text);
  if (SUCCEEDED(hr)) *pcyOut = out.cyVal;
  return hr;
}

HRESULT VarR8FromCy(CY cyIn, DOUBLE* pdblOut) {
  if (!pdblOut) return E_INVALIDARG;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.vt = VT_CY; v.cyVal = cyIn; }, VT_R8, kNeutral, &out);
  if (SUCCEEDED(hr)) *pdblOut = out.dblVal;
  return hr;
}

HRESULT VarBstrFromCy(CY cyIn, LCID lcid, ULONG, BSTR* pbstrOut) {
  if (!pbstrOut) return E_INVALIDARG;
  VARIANT out;
  HRESULT hr = Change([&](VARIANT& v) { v.vt = VT_CY; v.cyVal = cyIn; }, VT_BSTR, lcid, &out);
  // The new string now belongs to the caller, so `out` is left uncleared.
  if (SUCCEEDED(hr)) *pbstrOut = out.bstrVal;
  return hr;
}
