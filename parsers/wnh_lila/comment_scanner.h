// CCommentScanner: the attribute pairs an HTML comment of a Lisa/Lara report
// carries (Name="value" with blanks between), as a map ordered by name in
// byte order. Names keep their case, values must stand in double quotes and
// are kept as written: entity references are not decoded, and "<", ">" or
// "/>" inside a value are part of the value, never markup. A comment that
// is anything else (ordinary text, an unquoted value, a name twice) reads as
// no attributes at all, so a device's remark can never pass for values.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kelo::parsers::wnh_lila {

class CCommentScanner {
 public:
  using AttributeMap = std::map<std::string, std::string>;

  // True when the whole comment reads as attribute pairs (an empty one
  // included); the map then holds them, else it is empty.
  bool Scan(std::string_view comment);

  const AttributeMap& GetAttributes() const { return attributes_; }
  // The value of `name`, empty when the comment had none.
  std::string Get(const std::string& name) const;
  bool Has(const std::string& name) const { return attributes_.count(name) != 0; }

 private:
  bool ScanPairs(std::string_view comment);

  AttributeMap attributes_;
};

}  // namespace kelo::parsers::wnh_lila
