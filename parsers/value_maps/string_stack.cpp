/*
 * Keeps copies of texts in a list that grows at the back and shrinks at either end, so the oldest
 * or the latest can be taken off first.
 */
#include "parsers/value_maps/string_stack.h"

#include <algorithm>

namespace kelo::parsers {

bool CStackString::Clear() {
  texts_.clear();
  return true;
}

bool CStackString::Push(const char* text) {
  if (text == nullptr) return false;
  texts_.emplace_back(text);
  return true;
}

bool CStackString::Pop(bool front) {
  if (texts_.empty()) return false;
  if (front) {
    texts_.pop_front();
  } else {
    texts_.pop_back();
  }
  return true;
}

bool CStackString::Contains(const char* text) const {
  // Comparing a std::string with a null pointer is undefined, so null is answered before the
  // search.
  if (text == nullptr) return false;
  return std::find(texts_.begin(), texts_.end(), text) != texts_.end();
}

std::string CStackString::First() const { return texts_.empty() ? std::string() : texts_.front(); }

std::string CStackString::Last() const { return texts_.empty() ? std::string() : texts_.back(); }

}  // namespace kelo::parsers
