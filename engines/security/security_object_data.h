// The data of the hash and message objects: in as a non-empty byte array,
// out as a byte array.
#pragma once

#include <optional>
#include <vector>

#include "platform/oleaut/oleaut_types.h"

namespace kelo::security {

// None for anything but a one-dimensional byte array with elements.
std::optional<std::vector<BYTE>> InputBytes(const VARIANT& data);
// The bytes as a byte array in `data`; E_FAIL when it cannot be made.
HRESULT OutputBytes(const std::vector<BYTE>& bytes, VARIANT* data);

// Hash and GetData of either object over its cryptographic core.
template <class Core>
HRESULT FeedData(Core& core, const VARIANT& data) {
  const std::optional<std::vector<BYTE>> bytes = InputBytes(data);
  return bytes ? core.Hash(*bytes) : E_FAIL;
}
template <class Core>
HRESULT ReadData(Core& core, VARIANT* data) {
  if (data == nullptr) return E_FAIL;
  std::vector<BYTE> value;
  if (FAILED(core.GetData(&value))) return E_FAIL;
  return OutputBytes(value, data);
}

}  // namespace kelo::security
