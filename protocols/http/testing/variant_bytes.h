// The bytes a VT_ARRAY|VT_UI1 VARIANT carries, for tests that read what a
// protocol or a frame hands out.
#pragma once

#include <string>

#include "platform/oleaut/oleaut_types.h"
#include "platform/oleaut/safearray.h"

namespace kelo::http::testing {

// Empty for any other VARIANT.
inline std::string BytesOf(const VARIANT& v) {
  if (v.vt != (VT_ARRAY | VT_UI1) || v.parray == nullptr) return {};
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(v.parray, &data))) return {};
  std::string out(static_cast<const char*>(data), v.parray->rgsabound[0].cElements);
  SafeArrayUnaccessData(v.parray);
  return out;
}

}  // namespace kelo::http::testing
