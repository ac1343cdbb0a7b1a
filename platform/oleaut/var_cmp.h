// Comparison of VARIANT values.
#pragma once

#include "platform/oleaut/export.h"
#include "platform/oleaut/oleaut_types.h"

constexpr HRESULT VARCMP_LT = 0;
constexpr HRESULT VARCMP_EQ = 1;
constexpr HRESULT VARCMP_GT = 2;
constexpr HRESULT VARCMP_NULL = 3;

constexpr ULONG NORM_IGNORECASE = 0x00000001;

// VARCMP_NULL when either side is VT_NULL. Numbers of any type compare by
// value (VT_EMPTY as 0, VT_BOOL as -1 and 0); texts compare letter by letter
// ignoring case first, a lower-case letter before its capital only when the
// texts differ in nothing else (NORM_IGNORECASE: not at all); VT_EMPTY
// equals the empty text; a number is less than any text. Objects and arrays
// do not compare (DISP_E_TYPEMISMATCH).
KELO_OLEAUT_API HRESULT VarCmp(VARIANT* pvarLeft, VARIANT* pvarRight, LCID lcid, ULONG dwFlags);
