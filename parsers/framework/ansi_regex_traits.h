// Regular-expression traits for bytes of the ANSI code page (Windows-1252):
// letters, cases and character classes as the code page has them, so that
// \w, [[:alpha:]] and case-insensitive matching take in the accented letters
// and symbols such as the degree sign stay punctuation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/regex.hpp>

namespace kelo::parsers {

class AnsiRegexTraits {
 public:
  using char_type = char;
  using size_type = std::size_t;
  using string_type = std::string;
  struct locale_type {};
  using char_class_type = std::uint32_t;

  static size_type length(const char_type* p) { return std::char_traits<char>::length(p); }
  char translate(char c) const { return c; }
  char translate_nocase(char c) const;
  string_type transform(const char* p1, const char* p2) const { return string_type(p1, p2); }
  string_type transform_primary(const char* p1, const char* p2) const;
  char_class_type lookup_classname(const char* p1, const char* p2) const;
  string_type lookup_collatename(const char* p1, const char* p2) const;
  bool isctype(char c, char_class_type mask) const;
  int value(char c, int radix) const;
  locale_type imbue(locale_type l) { return l; }
  locale_type getloc() const { return locale_type(); }

  char tolower(char c) const { return translate_nocase(c); }
  char toupper(char c) const;
};

using AnsiRegex = boost::basic_regex<char, boost::regex_traits<char, AnsiRegexTraits>>;

}  // namespace kelo::parsers
