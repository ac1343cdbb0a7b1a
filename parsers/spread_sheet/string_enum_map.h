// CStringEnumMap: texts (JSON keys, key paths, block names) and the integer
// codes a parser switches on, both ways, with text templates that take up to
// three numbers. Texts compare byte by byte, letter case included.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kelo::parsers {

class CStringEnumMap {
 public:
  virtual ~CStringEnumMap() = default;

  // The text maps to the code and the code to the text, each replacing what
  // it mapped to before. No text is ignored.
  void Add(const char* text, long code);
  // The code of the exact text; -1 for no text or one not added.
  long Lookup(const char* text) const;
  long Lookup(std::string_view text) const;
  // With use_field, Lookup of the text up to its first separator (all of it
  // without one); otherwise Lookup.
  long LookupField(const char* text, bool use_field, char separator) const;
  // The text last added for the code (empty for none) with every "%1", "%2"
  // and "%3" replaced by the decimal form of first, second and third, each
  // only when that number is 0 or more. The numbers are put in once: a
  // number's digits are never read as a placeholder.
  std::string GetText(long code, long first = -1, long second = -1, long third = -1) const;
  // Both maps become copies of the other's.
  void Assign(const CStringEnumMap& other);

 private:
  std::map<std::string, long, std::less<>> codes_;
  std::map<long, std::string> texts_;
};

}  // namespace kelo::parsers
