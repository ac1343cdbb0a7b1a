// CXmlValuesMap: texts of a document kept by key (an element path, or the
// part of one), ordered by byte value, and the templates they fill.
#pragma once

#include <map>
#include <string>

#include "platform/corelib/system/managed_object.h"

namespace kelo::parsers::zared_ks {

// Blanks, tabs and line ends off both ends.
std::string Trimmed(const std::string& text);

class CXmlValuesMap : public kelo::corelib::CManagedObject {
 public:
  // What an unknown placeholder becomes: the mark of a missing value.
  static constexpr const char* kMissing = "***";

  std::string Get(const std::string& key) const;
  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  void Set(const std::string& key, const std::string& value, bool trim = true);
  // Nothing for a text that is empty (once trimmed).
  void SetIfNotEmpty(const std::string& key, const std::string& value, bool trim = true);
  // Under the path without the prefix, when the path begins with it.
  void SetFromPrefixedPath(const std::string& path, const std::string& value, const std::string& prefix,
                           bool trim = true);
  void Remove(const std::string& key) { values_.erase(key); }
  void Clear() { values_.clear(); }
  // Adds the other's entries whose keys are not here yet.
  void Merge(const CXmlValuesMap& other);
  // The template with each "@key@" replaced by the key's value, trimmed. A
  // placeholder whose key is absent becomes kMissing; values put in are not
  // read for placeholders again. An "@" that opens no placeholder (no key
  // characters up to the next "@") stays.
  std::string Expand(const std::string& text) const;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace kelo::parsers::zared_ks
