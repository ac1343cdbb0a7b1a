#include "platform/corelib/variants/com_variant_array.h"

namespace kelo::corelib {

using Base = CArray<CComVariant, const CComVariant&>;

INT_PTR CComVariantArray::Add(LPCSTR text) { return Base::Add(CComVariant(text)); }
INT_PTR CComVariantArray::Add(const OLECHAR* text) { return Base::Add(CComVariant(text)); }
INT_PTR CComVariantArray::Add(ULONG value) { return Base::Add(CComVariant(value)); }
INT_PTR CComVariantArray::Add(double value) { return Base::Add(CComVariant(value)); }
// CComVariant's copy already leaves VT_ERROR with the HRESULT when it fails.
INT_PTR CComVariantArray::Add(const VARIANT& value) { return Base::Add(CComVariant(value)); }

}  // namespace kelo::corelib
