/*
 * Copies the bytes of a SAFEARRAY out of a VARIANT, keeping a wrong type or shape apart from an
 * empty array.
 */
#include "platform/crypto/certificate/variant_bytes.h"

#include "platform/oleaut/safearray.h"

namespace kelo::crypto {

std::optional<std::vector<BYTE>> BytesOfVariant(const VARIANT& value) {
  // The comparison is exact, so an array passed by reference (VT_BYREF) is refused too.
  if (value.vt != (VT_ARRAY | VT_UI1)) return std::nullopt;
  SAFEARRAY* array = value.parray;
  if (!array) return std::vector<BYTE>();
  if (SafeArrayGetDim(array) != 1) return std::nullopt;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)))
    return std::nullopt;
  if (upper < lower) return std::vector<BYTE>();
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return std::nullopt;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  // Both bounds are inclusive and the lower one need not be 0: 5 to 7 gives 7 - 5 + 1 = 3 bytes.
  // Widening before the subtraction keeps a large range from overflowing LONG.
  std::vector<BYTE> out(bytes, bytes + (static_cast<std::size_t>(upper) - static_cast<std::size_t>(lower) + 1));
  SafeArrayUnaccessData(array);
  return out;
}

}  // namespace kelo::crypto
