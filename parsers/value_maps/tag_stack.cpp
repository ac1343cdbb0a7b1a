/*
 * Tracks the names of open elements and joins them into a path; each push needs its pop, or later
 * paths name the wrong place.
 */
#include "parsers/value_maps/tag_stack.h"

namespace kelo::parsers {

void CTagStack::Push(const char* name) {
  if (name != nullptr) names_.emplace_back(name);
}

void CTagStack::Pop(const char* name) {
  if (name != nullptr && !names_.empty()) names_.pop_back();
}

std::string CTagStack::GetPath() const {
  std::string path;
  for (const std::string& name : names_) {
    if (!path.empty()) path += separator_;
    path += name;
  }
  return path;
}

}  // namespace kelo::parsers
