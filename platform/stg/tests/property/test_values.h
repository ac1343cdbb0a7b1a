// Property values of every type the property sets hold, for the tests.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/com/task_memory.h"
#include "platform/stg/prop_variant.h"
#include "platform/stg/prop_variant_memory.h"
#include "platform/stg/property_set_format.h"

namespace kelo::stg::test {

// Allocated with CoTaskMemAlloc because PropVariantClear frees the string with the matching call.
// The size is in bytes: "kept" needs (4 + 1) * 2 = 10. The terminator is added by hand, since a
// view need not have one.
inline LPWSTR TaskWide(std::u16string_view s) {
  auto* p = static_cast<LPWSTR>(CoTaskMemAlloc((s.size() + 1) * 2));
  std::memcpy(p, s.data(), s.size() * 2);
  p[s.size()] = 0;
  return p;
}

// Copies the bytes as they are, without converting between code pages, so the caller decides which
// page the text is in.
inline LPSTR TaskNarrow(std::string_view s) {
  auto* p = static_cast<LPSTR>(CoTaskMemAlloc(s.size() + 1));
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = 0;
  return p;
}

// The length is passed explicitly, so a zero character inside the text is kept, as the bstr_nul
// sample needs.
inline BSTR Bstr(std::u16string_view s) {
  return detail::PropAllocBstr(s.data(), static_cast<UINT>(s.size()));
}

// Copies the elements themselves and nothing they point to. An array of strings or CLIPDATA
// therefore takes over the pointers it is given, and clearing the value frees them along with the
// array.
template <class T>
T* TaskArray(std::initializer_list<T> items) {
  auto* p = static_cast<T*>(CoTaskMemAlloc(sizeof(T) * items.size()));
  std::copy(items.begin(), items.end(), p);
  return p;
}

inline CLIPDATA Clip(LONG format, std::initializer_list<BYTE> data) {
  // The size includes the 4-byte format field: five data bytes give 9, and an empty list gives 4.
  return CLIPDATA{static_cast<ULONG>(sizeof(LONG) + data.size()), format, TaskArray<BYTE>(data)};
}

constexpr CLSID kSomeClass = {0x994BFF53, 0xDDF9, 0x42AD, {0xA5, 0x6A, 0xFF, 0xEA, 0x36, 0x17, 0xAC, 0x16}};

// One value of each type, each made fresh; the caller clears it.
struct SampleValue {
  const char* label;
  // A plain function pointer is enough because the sample lambdas capture nothing. Tests call it
  // once to write and again for the expected value, so no memory is shared between the two.
  PROPVARIANT (*make)();
};

inline PROPVARIANT Scalar(VARTYPE vt, LONGLONG bits) {
  PROPVARIANT v{};
  v.vt = vt;
  // Fills all 64 bits of the union, and narrower types read the low bytes. Samples therefore cast
  // negative numbers to the unsigned type of their width first: -5 as a BYTE is 0xFB, with zeros
  // above it. For pointer types a 0 gives a null pointer.
  v.llVal = bits;
  return v;
}

inline std::vector<SampleValue> AllSampleValues() {
  return {
      {"empty", [] { return Scalar(VT_EMPTY, 0); }},
      {"null", [] { return Scalar(VT_NULL, 0); }},
      {"i1", [] { return Scalar(VT_I1, static_cast<BYTE>(-5)); }},
      {"ui1", [] { return Scalar(VT_UI1, 250); }},
      {"i2", [] { return Scalar(VT_I2, static_cast<USHORT>(-1234)); }},
      {"ui2", [] { return Scalar(VT_UI2, 65000); }},
      {"i4", [] { return Scalar(VT_I4, static_cast<ULONG>(-123456)); }},
      {"ui4", [] { return Scalar(VT_UI4, 4000000000u); }},
      {"int", [] { return Scalar(VT_INT, static_cast<ULONG>(-7)); }},
      {"uint", [] { return Scalar(VT_UINT, 7); }},
      {"i8", [] { return Scalar(VT_I8, -1234567890123LL); }},
      {"ui8", [] { return Scalar(VT_UI8, 0x0123456789ABCDEFLL); }},
      {"r4", [] { PROPVARIANT v{}; v.vt = VT_R4; v.fltVal = 1.5f; return v; }},
      {"r8", [] { PROPVARIANT v{}; v.vt = VT_R8; v.dblVal = -2.25; return v; }},
      {"cy", [] { return Scalar(VT_CY, 123456789); }},
      {"date", [] { PROPVARIANT v{}; v.vt = VT_DATE; v.date = 45000.5; return v; }},
      {"bool", [] { return Scalar(VT_BOOL, static_cast<USHORT>(VARIANT_TRUE)); }},
      {"error", [] { return Scalar(VT_ERROR, static_cast<ULONG>(STG_E_FILENOTFOUND)); }},
      {"decimal", [] {
         PROPVARIANT v{};
         v.decVal.scale = 2;
         v.decVal.sign = DECIMAL_NEG;
         v.decVal.Hi32 = 1;
         v.decVal.Lo64 = 0x1122334455667788ULL;
         // A DECIMAL lies over the whole PROPVARIANT, with its reserved first word in the place of
         // vt, so the type is set after the number.
         v.vt = VT_DECIMAL;
         return v;
       }},
      {"bstr", [] { PROPVARIANT v{}; v.vt = VT_BSTR; v.bstrVal = Bstr(u"Gr\u00FC\u00DFe \u20AC"); return v; }},
      {"bstr_nul", [] { PROPVARIANT v{}; v.vt = VT_BSTR; v.bstrVal = Bstr(std::u16string_view(u"a\0b", 3)); return v; }},
      {"lpstr", [] { PROPVARIANT v{}; v.vt = VT_LPSTR; v.pszVal = TaskNarrow("caf\xE9"); return v; }},
      {"lpwstr", [] { PROPVARIANT v{}; v.vt = VT_LPWSTR; v.pwszVal = TaskWide(u"\u041C\u0438\u0440"); return v; }},
      {"filetime", [] { return Scalar(VT_FILETIME, 0x01C6CE2AD5F21C00LL); }},
      {"clsid", [] {
         PROPVARIANT v{};
         v.vt = VT_CLSID;
         v.puuid = static_cast<CLSID*>(CoTaskMemAlloc(sizeof(CLSID)));
         *v.puuid = kSomeClass;
         return v;
       }},
      {"blob", [] {
         PROPVARIANT v{};
         v.vt = VT_BLOB;
         v.blob.cbSize = 5;
         v.blob.pBlobData = TaskArray<BYTE>({1, 2, 3, 4, 5});
         return v;
       }},
      {"vector_i2", [] {
         PROPVARIANT v{};
         v.vt = VT_VECTOR | VT_I2;
         v.cai.cElems = 3;
         v.cai.pElems = TaskArray<SHORT>({1, -2, 3});
         return v;
       }},
      {"vector_i1", [] {
         PROPVARIANT v{};
         v.vt = VT_VECTOR | VT_I1;
         // The signed bytes go through the unsigned byte array, where 0x80 stands for -128.
         v.caub.cElems = 1;
         v.caub.pElems = TaskArray<BYTE>({0x80});
         return v;
       }},
      {"vector_ui4", [] {
         PROPVARIANT v{};
         v.vt = VT_VECTOR | VT_UI4;
         v.caul.cElems = 2;
         v.caul.pElems = TaskArray<ULONG>({1, 0xFFFFFFFF});
         return v;
       }},
      {"vector_r8", [] {
         PROPVARIANT v{};
         v.vt = VT_VECTOR | VT_R8;
         // The count is in elements and not in bytes: two doubles, although the pointer is cast to
         // BYTE. The vt tells the reader how wide an element is.
         v.caub.cElems = 2;
         v.caub.pElems = reinterpret_cast<BYTE*>(TaskArray<double>({0.5, -1e300}));
         return v;
       }},
      {"vector_clsid", [] {
         PROPVARIANT v{};
         v.vt = VT_VECTOR | VT_CLSID;
         v.caub.cElems = 2;
         v.caub.pElems = reinterpret_cast<BYTE*>(TaskArray<CLSID>({kSomeClass, GUID_NULL}));
         return v;
       }},
      {"vector_bstr", [] {
         PROPVARIANT v{};
         v.vt = VT_VECTOR | VT_BSTR;
         // The empty string in the middle checks that a text without characters keeps its place
         // between its neighbours.
         v.cabstr.cElems = 3;
         v.cabstr.pElems = TaskArray<BSTR>({Bstr(u"one"), Bstr(u""), Bstr(u"dr\u00EB")});
         return v;
       }},
      {"vector_lpstr", [] {
         PROPVARIANT v{};
         v.vt = VT_VECTOR | VT_LPSTR;
         v.calpstr.cElems = 2;
         v.calpstr.pElems = TaskArray<LPSTR>({TaskNarrow("ab"), TaskNarrow("\x80")});
         return v;
       }},
      {"vector_lpwstr", [] {
         PROPVARIANT v{};
         v.vt = VT_VECTOR | VT_LPWSTR;
         v.calpwstr.cElems = 2;
         v.calpwstr.pElems = TaskArray<LPWSTR>({TaskWide(u"x"), TaskWide(u"yz")});
         return v;
       }},
      {"vector_variant", [] {
         PROPVARIANT v{};
         v.vt = VT_VECTOR | VT_VARIANT;
         v.capropvar.cElems = 4;
         // This memory is uninitialized, so each element is assigned as a whole before any single
         // field of it is set.
         v.capropvar.pElems = static_cast<PROPVARIANT*>(CoTaskMemAlloc(4 * sizeof(PROPVARIANT)));
         v.capropvar.pElems[0] = Scalar(VT_I4, 3);
         v.capropvar.pElems[1] = PROPVARIANT{};
         v.capropvar.pElems[1].vt = VT_BSTR;
         v.capropvar.pElems[1].bstrVal = Bstr(u"text");
         v.capropvar.pElems[2] = Scalar(VT_UI1, 9);
         v.capropvar.pElems[3] = PROPVARIANT{};
         v.capropvar.pElems[3].vt = VT_R8;
         v.capropvar.pElems[3].dblVal = 7.75;
         return v;
       }},
      {"cf", [] {
         PROPVARIANT v{};
         v.vt = VT_CF;
         v.pclipdata = TaskArray<CLIPDATA>({Clip(-1, {3, 0, 0, 0, 0xAA})});
         return v;
       }},
      {"vector_cf", [] {
         PROPVARIANT v{};
         v.vt = VT_VECTOR | VT_CF;
         v.caclipdata.cElems = 2;
         // One entry has no data beyond its format and the other has eight bytes, so the vector
         // mixes an empty and a filled element.
         v.caclipdata.pElems = TaskArray<CLIPDATA>({Clip(0, {}), Clip(8, {1, 2, 3, 4, 5, 6, 7, 8})});
         return v;
       }},
  };
}

// The stored form decides equality: two values are the same when a set
// holding either serializes to the same bytes.
inline std::vector<BYTE> StoredForm(const PROPVARIANT& v, UINT codePage = 1200) {
  // The set has one section and one property with a fixed id, so two results differ just through
  // the value and the code page. The default of 1200 stores texts as UTF-16.
  PropertySetData set;
  set.sections.emplace_back();
  set.sections[0].codePage = codePage;
  set.sections[0].properties.emplace_back();
  set.sections[0].properties[0].id = 2;
  // A deep copy goes into the set, which frees it at the end, while the caller keeps ownership of
  // v and still has to clear it.
  PropVariantCopy(set.sections[0].properties[0].value.Reset(), &v);
  std::vector<BYTE> bytes;
  SerializePropertySet(set, bytes);
  return bytes;
}

}  // namespace kelo::stg::test
