// How attribute values cross between VARIANTs and property sets: arrays of
// texts and of VARIANTs become vectors and back, and the comparison that
// decides whether a write would change anything.
#pragma once

#include "platform/oleaut/oleaut_types.h"

namespace kelo::storage {

// A one-dimensional, non-empty SAFEARRAY of VT_BSTR or VT_VARIANT as the
// matching vector; E_FAIL for any other array.
HRESULT ArrayToVector(const VARIANT& array, PROPVARIANT* vector);
// A vector of texts or VARIANTs as a SAFEARRAY with lower bound 0; E_FAIL
// for other vectors.
HRESULT VectorToArray(const PROPVARIANT& vector, VARIANT* array);
// Whether writing `incoming` over `held` would change nothing.
bool IsSameValue(const VARIANT& held, const VARIANT& incoming);

}  // namespace kelo::storage
