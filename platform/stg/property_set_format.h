// The property-set stream in memory, and its reading and writing: the
// header with one or two sections, each with its code page, locale,
// behaviour, dictionary of names and properties in their stored order.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stg/prop_variant.h"

namespace kelo::stg {

// A PROPVARIANT that owns what its members point to.
class OwnedPropVariant {
 public:
  OwnedPropVariant() { PropVariantInit(&v_); }
  ~OwnedPropVariant() { PropVariantClear(&v_); }
  OwnedPropVariant(const OwnedPropVariant&) = delete;
  OwnedPropVariant& operator=(const OwnedPropVariant&) = delete;
  OwnedPropVariant(OwnedPropVariant&& o) noexcept : v_(o.v_) { PropVariantInit(&o.v_); }
  OwnedPropVariant& operator=(OwnedPropVariant&& o) noexcept {
    if (this != &o) {
      PropVariantClear(&v_);
      v_ = o.v_;
      PropVariantInit(&o.v_);
    }
    return *this;
  }

  const PROPVARIANT& get() const { return v_; }
  // Clears the value and hands out its slot for filling.
  PROPVARIANT* Reset() {
    PropVariantClear(&v_);
    return &v_;
  }

 private:
  PROPVARIANT v_;
};

struct PropertyEntry {
  PROPID id = 0;
  // VT_LPSTR texts in it are held in the section's narrow page
  // (lpstr_forms.h), never in the caller's ANSI page.
  OwnedPropVariant value;
  // A stored value whose type has no form in memory (arrays, names of
  // streams and storages) is kept as its bytes, so that rewriting the set
  // keeps it.
  bool kept = false;
  VARTYPE keptType = VT_EMPTY;
  std::vector<BYTE> keptBytes;  // the value after its type word and padding

  VARTYPE Type() const { return kept ? keptType : value.get().vt; }
};

struct PropertyName {
  PROPID id;
  std::u16string name;
};

struct PropertySection {
  FMTID fmtid = GUID_NULL;
  UINT codePage = 1200;
  std::optional<LCID> locale;
  std::optional<ULONG> behavior;       // 1: names compare case-sensitively
  std::vector<PropertyName> names;     // the dictionary, in its stored order
  std::vector<PropertyEntry> properties;  // stored order; no special ids

  bool CaseSensitive() const { return behavior.value_or(0) == 1; }
  PropertyEntry* Find(PROPID id);
  const PropertyName* FindName(std::u16string_view name) const;
  const PropertyName* FindNameOf(PROPID id) const;
  bool IsIdUsed(PROPID id) const;
};

struct PropertySetData {
  WORD version = 0;
  DWORD osVersion = 0x00020006;
  CLSID clsid = GUID_NULL;
  std::vector<PropertySection> sections;
};

// Windows readers refuse larger sets; reading allows more so that a set
// another writer made too large can still be read.
constexpr std::size_t kMaxWrittenSetSize = 2097152;
constexpr std::size_t kMaxReadSetSize = 16 * 1024 * 1024;

// STG_E_INVALIDHEADER for a stream that is not a property set,
// STG_E_DOCFILECORRUPT for one whose content is damaged. Vectors whose
// VT_LPSTR texts lack their padding, as office suites write document parts
// and heading pairs, are read too.
HRESULT ParsePropertySet(const BYTE* data, std::size_t size, PropertySetData& out);
// STG_E_MEDIUMFULL when the set grows beyond kMaxWrittenSetSize.
HRESULT SerializePropertySet(const PropertySetData& set, std::vector<BYTE>& out);

// An upper bound of what one property adds to a serialized section: its
// table entry and its value, and a dictionary entry when it brings a name of
// `nameLength` UTF-16 units. Lets writers keep a running bound of a set's
// size instead of serializing the set on every change.
std::size_t PropertySizeBound(const PROPVARIANT& value, UINT codePage, std::size_t nameLength);
std::size_t NameSizeBound(std::size_t nameLength);

// S_OK when a value of this type can be written to a set (simple or not);
// STG_E_INVALIDPARAMETER or STG_E_PROPSETMISMATCHED otherwise.
HRESULT CheckWritableValue(const PROPVARIANT& value, bool simple);
// S_OK when every text of a caller's value (VT_LPSTR in the ANSI code page)
// can be stored in the code page without a character lost.
HRESULT CheckEncodableValue(const PROPVARIANT& value, UINT codePage);

bool NamesEqual(std::u16string_view a, std::u16string_view b, bool caseSensitive);

}  // namespace kelo::stg
