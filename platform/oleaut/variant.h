// VARIANT life cycle and conversions.
#pragma once

#include "platform/oleaut/export.h"
#include "platform/oleaut/oleaut_types.h"

// Flags of VariantChangeType(Ex).
constexpr USHORT VARIANT_NOVALUEPROP = 0x01;
constexpr USHORT VARIANT_ALPHABOOL = 0x02;
constexpr USHORT VARIANT_NOUSEROVERRIDE = 0x04;
constexpr USHORT VARIANT_LOCALBOOL = 0x10;

KELO_OLEAUT_API void VariantInit(VARIANTARG* pvarg);
// Frees what the variant owns (text, array, interface reference) and leaves
// it VT_EMPTY. A by-reference variant owns nothing.
KELO_OLEAUT_API HRESULT VariantClear(VARIANTARG* pvarg);
// Frees the target, then copies: texts and arrays deeply, interfaces with a
// new reference, by-reference variants as the same reference.
KELO_OLEAUT_API HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
// As VariantCopy, but a by-reference source is copied as the value it refers
// to. `pvarDest` may equal `pvargSrc`.
KELO_OLEAUT_API HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc);

// Converts to `vt` in the user's locale (see VariantChangeTypeEx).
KELO_OLEAUT_API HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc,
                                          USHORT wFlags, VARTYPE vt);
// Converts to `vt`; texts are read and written in the forms of `lcid`.
// `pvargDest` may equal `pvarSrc`; on failure the target is unchanged.
KELO_OLEAUT_API HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc,
                                            LCID lcid, USHORT wFlags, VARTYPE vt);

namespace kelo::oleaut {

// True for the types a VARIANT may hold (with VT_ARRAY and VT_BYREF).
KELO_OLEAUT_API bool IsVariantType(VARTYPE vt);
// Bytes one value of the base type takes in an array; 0 if it has no array
// form here.
KELO_OLEAUT_API ULONG ElementSize(VARTYPE vt);

}  // namespace kelo::oleaut
