/*
 * Keeps one copy of each distinct text, turning null away before a std::string is built from it.
 */
#include "parsers/value_maps/string_set.h"

namespace kelo::parsers {

bool CStringSet::Add(const char* text) {
  if (text == nullptr) return false;
  return texts_.emplace(text).second;
}

bool CStringSet::Contains(const char* text) const {
  if (text == nullptr) return false;
  return texts_.count(text) != 0;
}

}  // namespace kelo::parsers
