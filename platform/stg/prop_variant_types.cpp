/*
 * Holds one constant table row per value type the property sets know and derives from it, at
 * compile time, an index by type number. FindPropType uses that index to answer a pointer into the
 * table, which stays valid for the life of the program; VectorElementSize then turns a row's kind
 * into the size of an array element. Reading, writing and copying rely on the same rows, so a
 * change here reaches all three.
 */
#include "platform/stg/prop_variant_types.h"

#include <array>
#include <cstdint>
#include <iterator>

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
  {VT_CF,          K::ClipData, 0, true,  true,  true,  0},
  {VT_VARIANT,     K::Variant, 0,  false, true,  false, 0},
};
// clang-format on

// The row of each type by its number: every value read or written looks its
// type up, so the lookup is one index.
constexpr VARTYPE kTypeLimit = [] {
  // One more than the highest vt in the table, so adding a row with a larger number widens the
  // index by itself.
  VARTYPE most = 0;
  for (const PropTypeInfo& info : kTypes) most = info.vt > most ? info.vt : most;
  return static_cast<VARTYPE>(most + 1);
}();
constexpr auto kRowOfType = [] {
  std::array<std::int8_t, kTypeLimit> rows{};
  // -1 marks type numbers without a row; 0 would be the row of VT_EMPTY.
  rows.fill(-1);
  // A signed byte holds row numbers up to 127, well above the present table.
  for (std::size_t i = 0; i < std::size(kTypes); ++i) rows[kTypes[i].vt] = static_cast<std::int8_t>(i);
  return rows;
}();

}  // namespace

const PropTypeInfo* FindPropType(VARTYPE baseType) {
  // The limit is tested first, since baseType can come from stored data and lie outside the array.
  if (baseType >= kTypeLimit || kRowOfType[baseType] < 0) return nullptr;
  return &kTypes[kRowOfType[baseType]];
}

std::size_t VectorElementSize(const PropTypeInfo& info) {
  switch (info.kind) {
    case PropKind::Fixed:
    case PropKind::Clsid: return info.size;
    // Texts are held as an array of pointers, so the element is the pointer and not the text.
    case PropKind::Bstr: return sizeof(BSTR);
    case PropKind::Lpstr: return sizeof(LPSTR);
    case PropKind::Lpwstr: return sizeof(LPWSTR);
    case PropKind::ClipData: return sizeof(CLIPDATA);
    case PropKind::Variant: return sizeof(PROPVARIANT);
    default: return 0;
  }
}

}  // namespace kelo::stg::detail
