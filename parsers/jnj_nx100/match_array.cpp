/*
 * Searches a text with each stored pattern in the order of adding, so where several would match,
 * the earliest added decides.
 */
#include "parsers/jnj_nx100/match_array.h"

#include <cstring>
#include <exception>

namespace kelo::parsers::nx100 {

bool CMatchArrayRegEx::Add(const char* pattern, int index) {
  if (pattern == nullptr || index < 0) return false;
  try {
    // The pattern is compiled before push_back runs, so one that throws leaves rows_ as it was.
    rows_.push_back({kelo::parsers::AnsiRegex(pattern), index});
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

int CMatchArrayRegEx::Find(const char* text) const {
  if (text == nullptr) return kNotFound;
  const char* end = text + std::strlen(text);
  for (const Row& row : rows_) {
    try {
      if (boost::regex_search(text, end, row.expression)) return row.index;
    } catch (const std::exception&) {
      // Too complex for this text: the next pattern may still match.
    }
  }
  return kNotFound;
}

}  // namespace kelo::parsers::nx100
