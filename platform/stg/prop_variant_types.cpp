#include "platform/stg/prop_variant_types.h"

namespace kelo::stg::detail {

namespace {

using K = PropKind;

// clang-format off
constexpr PropTypeInfo kTypes[] = {
  // vt           kind        size scalar vector varElem version
  {VT_EMPTY,       K::Empty,   0,  true,  false, false, 0},
  {VT_NULL,        K::Empty,   0,  true,  false, false, 0},
  {VT_I1,          K::Fixed,   1,  true,  true,  true,  1},
  {VT_UI1,         K::Fixed,   1,  true,  true,  true,  0},
  {VT_I2,          K::Fixed,   2,  true,  true,  true,  0},
  {VT_UI2,         K::Fixed,   2,  true,  true,  true,  0},
  {VT_BOOL,        K::Fixed,   2,  true,  true,  true,  0},
  {VT_I4,          K::Fixed,   4,  true,  true,  true,  0},
  {VT_UI4,         K::Fixed,   4,  true,  true,  true,  0},
  {VT_INT,         K::Fixed,   4,  true,  false, false, 1},
  {VT_UINT,        K::Fixed,   4,  true,  false, false, 1},
  {VT_R4,          K::Fixed,   4,  true,  true,  true,  0},
  {VT_ERROR,       K::Fixed,   4,  true,  true,  true,  0},
  {VT_I8,          K::Fixed,   8,  true,  true,  true,  0},
  {VT_UI8,         K::Fixed,   8,  true,  true,  true,  0},
  {VT_R8,          K::Fixed,   8,  true,  true,  true,  0},
  {VT_CY,          K::Fixed,   8,  true,  true,  true,  0},
  {VT_DATE,        K::Fixed,   8,  true,  true,  true,  0},
  {VT_FILETIME,    K::Fixed,   8,  true,  true,  true,  0},
  {VT_DECIMAL,     K::Decimal, 16, true,  false, false, 0},
  {VT_CLSID,       K::Clsid,   16, true,  true,  true,  0},
  {VT_BSTR,        K::Bstr,    0,  true,  true,  true,  0},
  {VT_LPSTR,       K::Lpstr,   0,  true,  true,  true,  0},
  {VT_LPWSTR,      K::Lpwstr,  0,  true,  true,  true,  0},
  {VT_BLOB,        K::Blob,    0,  true,  false, false, 0},
  {VT_BLOB_OBJECT, K::Blob,    0,  true,  false, false, 0},
  {VT_VARIANT,     K::Variant, 0,  false, true,  false, 0},
};
// clang-format on

}  // namespace

const PropTypeInfo* FindPropType(VARTYPE baseType) {
  for (const PropTypeInfo& info : kTypes)
    if (info.vt == baseType) return &info;
  return nullptr;
}

std::size_t VectorElementSize(const PropTypeInfo& info) {
  switch (info.kind) {
    case PropKind::Fixed:
    case PropKind::Clsid: return info.size;
    case PropKind::Bstr: return sizeof(BSTR);
    case PropKind::Lpstr: return sizeof(LPSTR);
    case PropKind::Lpwstr: return sizeof(LPWSTR);
    case PropKind::Variant: return sizeof(PROPVARIANT);
    default: return 0;
  }
}

}  // namespace kelo::stg::detail
