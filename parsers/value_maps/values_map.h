// CValuesMap: named values a token assembly remembers across telegrams,
// each a VARIANT under a narrow text key. Keys are unique and ordered byte
// by byte (unsigned), a key that is a prefix of another first; the map owns
// copies of its values.
//
// The numeric-keyed value bag of property pages is CMapValues
// (platform/corelib/variants); both keep their values as CComVariant, whose copy
// turns a failed copy into VT_ERROR with the failure code, so the two
// report a failed copy alike. Shared by reference count; not thread-safe:
// a map belongs to the token assembly that fills it.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/corelib/system/managed_object.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers {

class CValuesMap : public kelo::corelib::CManagedObject {
 public:
  using Entries = std::map<std::string, CComVariant>;

  // Stores a copy under the key, replacing an earlier value; a copy that
  // fails stores VT_ERROR with the failure code. False, and nothing
  // stored, for a null key.
  bool SetValue(const char* key, const VARIANT& value);
  // A copy of the value; VT_EMPTY when the key is absent (or null).
  CComVariant Lookup(const char* key) const;
  bool Has(const char* key) const;
  // Erases the entry if present.
  void Remove(const char* key);
  // The stored key equal to key, or the first key when key is null; the
  // empty text when there is no such entry.
  std::string GetKey(const char* key = nullptr) const;
  // A new map of the entries whose key begins with prefix and is longer
  // than it, keyed by the rest of the key; null when no key begins with
  // the prefix (a key equal to the prefix alone gives an empty map).
  kelo::corelib::CManagedObjectPtr<CValuesMap> ExtractPrefix(const char* prefix) const;

  bool IsEmpty() const { return entries_.empty(); }
  std::size_t GetCount() const { return entries_.size(); }
  // The entries in key order.
  const Entries& Items() const { return entries_; }

 private:
  Entries entries_;
};

}  // namespace kelo::parsers
