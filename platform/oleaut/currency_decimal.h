// Conversions of currency (CY) and DECIMAL values. They follow the rules of
// VariantChangeType: half to even, DISP_E_OVERFLOW out of range, doubles
// taken with their 15 significant digits.
#pragma once

#include "platform/oleaut/export.h"
#include "platform/oleaut/oleaut_types.h"

KELO_OLEAUT_API HRESULT VarDecFromR8(DOUBLE dblIn, DECIMAL* pdecOut);
KELO_OLEAUT_API HRESULT VarDecFromI8(LONGLONG i64In, DECIMAL* pdecOut);
KELO_OLEAUT_API HRESULT VarDecFromUI8(ULONGLONG ui64In, DECIMAL* pdecOut);
KELO_OLEAUT_API HRESULT VarDecFromCy(CY cyIn, DECIMAL* pdecOut);
KELO_OLEAUT_API HRESULT VarDecFromStr(LPCOLESTR strIn, LCID lcid, ULONG dwFlags, DECIMAL* pdecOut);
KELO_OLEAUT_API HRESULT VarR8FromDec(const DECIMAL* pdecIn, DOUBLE* pdblOut);
KELO_OLEAUT_API HRESULT VarI8FromDec(const DECIMAL* pdecIn, LONGLONG* pi64Out);
KELO_OLEAUT_API HRESULT VarCyFromDec(const DECIMAL* pdecIn, CY* pcyOut);
KELO_OLEAUT_API HRESULT VarBstrFromDec(const DECIMAL* pdecIn, LCID lcid, ULONG dwFlags,
                                       BSTR* pbstrOut);
// VARCMP_LT, VARCMP_EQ or VARCMP_GT.
KELO_OLEAUT_API HRESULT VarDecCmp(const DECIMAL* pdecLeft, const DECIMAL* pdecRight);

KELO_OLEAUT_API HRESULT VarCyFromR8(DOUBLE dblIn, CY* pcyOut);
KELO_OLEAUT_API HRESULT VarCyFromI8(LONGLONG i64In, CY* pcyOut);
KELO_OLEAUT_API HRESULT VarCyFromStr(LPCOLESTR strIn, LCID lcid, ULONG dwFlags, CY* pcyOut);
KELO_OLEAUT_API HRESULT VarR8FromCy(CY cyIn, DOUBLE* pdblOut);
KELO_OLEAUT_API HRESULT VarBstrFromCy(CY cyIn, LCID lcid, ULONG dwFlags, BSTR* pbstrOut);
