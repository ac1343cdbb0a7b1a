// CKeloXmlHelpers: turns the attributes of one XML start tag into a property
// of a storage: "Id" selects (or creates) the property, the other
// attributes set its value and metadata. Attribute values are the UTF-8
// texts of the document.
#pragma once

#include <map>
#include <string>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::corelib {

class CKeloXmlHelpers {
 public:
  // Attribute name → value, ordered by name, as the XML stream parser hands
  // them to its tag handler.
  using Attributes = std::map<std::string, std::string>;

  virtual ~CKeloXmlHelpers() = default;

  // As strtol with the base, clamped to the signed 32-bit range; 0 for null.
  static LONG StrToLong(LPCSTR text, int base);
  // The same for the unsigned 32-bit fields (ids, flags, defaults): values up
  // to 0xFFFFFFFF read as written, a sign wraps as in unsigned arithmetic,
  // longer numbers give 0xFFFFFFFF. Clamping them to the signed range would
  // change every stored value above 0x7FFFFFFF.
  static ULONG StrToULong(LPCSTR text, int base);
  // True, with the value, when an attribute of exactly that name exists.
  static bool GetAttribute(const char* name, const Attributes& attributes, std::string& text);
  // The property of the "Id" attribute with the other attributes applied;
  // empty for an empty storage or a missing, 0 or -1 id.
  static CKeloProperty ReadProperty(const CKeloStorage& storage, const Attributes& attributes, bool notify);
  // Applies every attribute present; false only for an empty property.
  static bool ReadPropertyAttributes(const CKeloProperty& property, const Attributes& attributes, bool notify);
};

}  // namespace kelo::corelib
