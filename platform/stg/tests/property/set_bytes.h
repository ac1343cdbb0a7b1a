// Property-set streams put together byte by byte, as other writers lay them
// out: sections of typed values in the order given, each value padded to 4
// bytes, a header as this library writes it (so that a set it rewrites
// unchanged comes out byte for byte the same).
#pragma once

#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/stg/property_set_storage.h"

namespace kelo::stg::test {

using Bytes = std::vector<BYTE>;

class ValueBytes {
 public:
  ValueBytes& U16(WORD v) { return Put(&v, 2); }
  ValueBytes& U32(ULONG v) { return Put(&v, 4); }
  ValueBytes& Put(const void* p, std::size_t n) {
    const auto* b = static_cast<const BYTE*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
    return *this;
  }
  ValueBytes& Put(const Bytes& more) { return Put(more.data(), more.size()); }
  ValueBytes& Align() {
    bytes_.resize((bytes_.size() + 3) & ~std::size_t{3}, 0);
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

inline Bytes Type(VARTYPE vt) { return ValueBytes().U16(vt).U16(0).bytes(); }

inline Bytes CodePage(WORD codePage) { return ValueBytes().Put(Type(VT_I2)).U16(codePage).Align().bytes(); }

inline Bytes I4(LONG v) { return ValueBytes().Put(Type(VT_I4)).U32(static_cast<ULONG>(v)).bytes(); }

// A CodePageString of a byte code page; office suites leave the padding
// out of the texts of some vectors.
inline Bytes Text(std::string_view bytes, bool padded = true) {
  ValueBytes v;
  v.U32(static_cast<ULONG>(bytes.size() + 1)).Put(bytes.data(), bytes.size()).Put("", 1);
  if (padded) v.Align();
  return v.bytes();
}

inline Bytes Lpstr(std::string_view bytes) { return ValueBytes().Put(Type(VT_LPSTR)).Put(Text(bytes)).bytes(); }

inline Bytes LpstrVector(std::initializer_list<std::string_view> texts, bool padded = true) {
  ValueBytes v;
  v.Put(Type(VT_VECTOR | VT_LPSTR)).U32(static_cast<ULONG>(texts.size()));
  for (std::string_view t : texts) v.Put(Text(t, padded));
  return v.Align().bytes();
}

// A vector of typed values, each given whole.
inline Bytes Variants(std::initializer_list<Bytes> values) {
  ValueBytes v;
  v.Put(Type(VT_VECTOR | VT_VARIANT)).U32(static_cast<ULONG>(values.size()));
  for (const Bytes& e : values) v.Put(e);
  return v.Align().bytes();
}

inline Bytes UnpaddedLpstr(std::string_view bytes) {
  return ValueBytes().Put(Type(VT_LPSTR)).Put(Text(bytes, false)).bytes();
}

// A dictionary of a byte code page: its names are not padded.
inline Bytes Dictionary(std::initializer_list<std::pair<PROPID, std::string_view>> names) {
  ValueBytes v;
  v.U32(static_cast<ULONG>(names.size()));
  for (const auto& [id, name] : names) v.U32(id).U32(static_cast<ULONG>(name.size() + 1)).Put(name.data(), name.size()).Put("", 1);
  return v.Align().bytes();
}

struct SectionBytes {
  FMTID fmtid;
  std::vector<std::pair<PROPID, Bytes>> values;  // the code page among them
};

inline Bytes SetStream(std::initializer_list<SectionBytes> sections) {
  ValueBytes head;
  head.U16(0xFFFE).U16(0).U32(0x00020006);
  CLSID none{};
  head.Put(&none, sizeof none).U32(static_cast<ULONG>(sections.size()));
  std::vector<Bytes> bodies;
  for (const SectionBytes& s : sections) {
    ValueBytes table, values;
    const std::size_t start = 8 + 8 * s.values.size();
    for (const auto& [id, bytes] : s.values) {
      table.U32(id).U32(static_cast<ULONG>(start + values.bytes().size()));
      values.Put(bytes).Align();
    }
    ValueBytes body;
    body.U32(static_cast<ULONG>(start + values.bytes().size())).U32(static_cast<ULONG>(s.values.size()));
    bodies.push_back(body.Put(table.bytes()).Put(values.bytes()).bytes());
  }
  std::size_t offset = head.bytes().size() + 20 * sections.size();
  std::size_t i = 0;
  for (const SectionBytes& s : sections) {
    head.Put(&s.fmtid, sizeof s.fmtid).U32(static_cast<ULONG>(offset));
    offset += bodies[i++].size();
  }
  for (const Bytes& b : bodies) head.Put(b);
  return head.bytes();
}

}  // namespace kelo::stg::test
