/*
 * Converts between VARIANT byte arrays and byte vectors, so that FeedData and ReadData can hand
 * plain bytes to and from their core.
 */
#include "engines/security/security_object_data.h"

#include "platform/crypto/certificate/variant_bytes.h"
#include "platform/oleaut/variant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"

namespace kelo::security {

using kelo::corelib::CComSafeArrayExt;

std::optional<std::vector<BYTE>> InputBytes(const VARIANT& data) {
  // The type must match exactly: a byte array passed with VT_BYREF is refused too.
  if (data.vt != (VT_ARRAY | VT_UI1)) return std::nullopt;
  std::optional<std::vector<BYTE>> bytes = kelo::crypto::BytesOfVariant(data);
  if (!bytes || bytes->empty()) return std::nullopt;
  return bytes;
}

HRESULT OutputBytes(const std::vector<BYTE>& bytes, VARIANT* data) {
  // Frees what the VARIANT held before, so it must come in initialised.
  VariantClear(data);
  return CComSafeArrayExt::FromBytes(data, bytes.data(), static_cast<ULONG>(bytes.size())) ? S_OK : E_FAIL;
}

}  // namespace kelo::security
