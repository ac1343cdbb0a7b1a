/*
 * Owns one VARIANT that is either empty or a SAFEARRAY, and guards access to its elements.
 * Create2D or the copying constructor fills it, PutElement2D and GetElement2D work on it after
 * CanAccess has agreed, and Detach or Clear ends the ownership.
 */
#include "platform/corelib/variants/safe_array.h"

#include <cstring>

#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace kelo::corelib {

CSafeArray::CSafeArray() { VariantInit(&value_); }

CSafeArray::CSafeArray(const VARIANT& value) : CSafeArray() {
  // VariantCopy clears its target first, so value_ must already be initialised, which the
  // delegated constructor ensures.
  if (value.vt == (VT_ARRAY | VT_VARIANT) && FAILED(VariantCopy(&value_, &value))) VariantInit(&value_);
}

CSafeArray::~CSafeArray() { Clear(); }

HRESULT CSafeArray::Detach(VARIANT* out) {
  if (out == nullptr) return E_POINTER;
  VariantClear(out);
  std::memcpy(out, &value_, sizeof(VARIANT));
  // Ownership has moved with the raw bytes, so value_ is reset, not cleared; clearing would
  // destroy the array that out now holds.
  VariantInit(&value_);
  return S_OK;
}

bool CSafeArray::IsArray() const { return (value_.vt & VT_ARRAY) && value_.parray != nullptr; }

ULONG CSafeArray::GetDim() const { return IsArray() ? SafeArrayGetDim(value_.parray) : 0; }

ULONG CSafeArray::Count(UINT dim) const {
  // Dimensions count from 1, so a two-dimensional array answers for 1 and 2.
  if (GetDim() < dim) return 0;
  LONG lower = 0, upper = 0;
  if (FAILED(SafeArrayGetLBound(value_.parray, dim, &lower)) ||
      FAILED(SafeArrayGetUBound(value_.parray, dim, &upper))) {
    return 0;
  }
  // Widened to 64 bits because the span of two LONG bounds can exceed a LONG. Bounds 0 and 4 give
  // 5; an empty dimension, 0 and -1, gives 0.
  return static_cast<ULONG>(static_cast<LONGLONG>(upper) - lower + 1);
}

ULONG CSafeArray::GetRows() const { return Count(1); }
ULONG CSafeArray::GetColumns() const { return Count(2); }

bool CSafeArray::Create2D(ULONG rows, ULONG columns, VARTYPE elementType) {
  Clear();
  SAFEARRAYBOUND bounds[2] = {{rows, 0}, {columns, 0}};
  SAFEARRAY* array = SafeArrayCreate(elementType, 2, bounds);
  if (array == nullptr) return false;
  value_.vt = static_cast<VARTYPE>(VT_ARRAY | elementType);
  value_.parray = array;
  return true;
}

bool CSafeArray::CanAccess(ULONG row, ULONG column) const {
  // The element type matters because the element calls below pass a VARIANT pointer. A table made
  // by Create2D with another type is therefore refused.
  return IsArray() && (value_.vt & ~VT_ARRAY) == VT_VARIANT && GetDim() >= 2 && row < GetRows() &&
         column < GetColumns();
}

bool CSafeArray::PutElement2D(ULONG row, ULONG column, const VARIANT& value) {
  if (!CanAccess(row, column)) return false;
  LONG indices[2] = {static_cast<LONG>(row), static_cast<LONG>(column)};
  return SUCCEEDED(SafeArrayPutElement(value_.parray, indices, const_cast<VARIANT*>(&value)));
}

bool CSafeArray::GetElement2D(ULONG row, ULONG column, VARIANT* out) const {
  if (out == nullptr || !CanAccess(row, column)) return false;
  LONG indices[2] = {static_cast<LONG>(row), static_cast<LONG>(column)};
  // The element is fetched into a local first, so a failed read leaves out as it was; afterwards
  // its contents are moved, not copied.
  VARIANT element;
  VariantInit(&element);
  if (FAILED(SafeArrayGetElement(value_.parray, indices, &element))) return false;
  VariantClear(out);
  std::memcpy(out, &element, sizeof(VARIANT));
  return true;
}

void CSafeArray::Clear() {
  if (value_.vt & VT_ARRAY) {
    // A locked array cannot be destroyed; value_ then keeps the pointer.
    if (value_.parray != nullptr && FAILED(SafeArrayDestroy(value_.parray))) return;
    VariantInit(&value_);
  } else {
    VariantClear(&value_);
  }
}

}  // namespace kelo::corelib
