// What the property-set code knows of each value type: how an element is
// held in memory, where the type may appear and from which format version.
#pragma once

#include "platform/oleaut/oleaut_types.h"

namespace kelo::stg::detail {

enum class PropKind : BYTE { Empty, Fixed, Decimal, Clsid, Bstr, Lpstr, Lpwstr, Blob, ClipData, Variant };

struct PropTypeInfo {
  VARTYPE vt;
  PropKind kind;
  BYTE size;            // bytes of one element of a Fixed, Decimal or Clsid kind
  bool scalar;          // may stand alone
  bool vector;          // may be the element type of VT_VECTOR
  bool variantElement;  // may be an element of VT_VECTOR | VT_VARIANT when written
  BYTE version;         // lowest format version that holds the type
};

// Null for a base type (VT_VECTOR bit cleared) the property sets do not hold.
const PropTypeInfo* FindPropType(VARTYPE baseType);

// The size of the memory one vector element of the type takes.
std::size_t VectorElementSize(const PropTypeInfo& info);

// The bytes pClipData holds: what cbSize counts beyond the format.
inline std::size_t ClipDataSize(const CLIPDATA& clip) {
  return clip.cbSize > sizeof clip.ulClipFmt ? clip.cbSize - sizeof clip.ulClipFmt : 0;
}

}  // namespace kelo::stg::detail
