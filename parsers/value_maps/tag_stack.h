// CTagStack: the names of the elements a walk of a decoded message is
// inside, bottom first, joined into a path text ("a|b|c") that names where
// a value sits. The separator stands before a name only when the path built
// so far is not empty, so an empty name at the bottom leaves no leading
// separator while one inside leaves two in a row. Shared by reference
// count; lives for one walk.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"

namespace kelo::parsers {

class CTagStack : public kelo::corelib::CManagedObject {
 public:
  static constexpr const char* kDefaultSeparator = "|";

  // A null separator gives the default.
  explicit CTagStack(const char* separator = kDefaultSeparator)
      : separator_(separator != nullptr ? separator : kDefaultSeparator) {}

  // A null name is ignored.
  void Push(const char* name);
  // Removes the top name if there is one; name is the element being
  // closed and is not compared. A null name does nothing.
  void Pop(const char* name);
  std::string GetPath() const;

  std::size_t GetDepth() const { return names_.size(); }

 private:
  std::vector<std::string> names_;  // bottom first
  std::string separator_;
};

}  // namespace kelo::parsers
