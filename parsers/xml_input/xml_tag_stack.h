// CXmlTagStack: the names of the open elements, the root first, and the
// path they make ("root|child|leaf"), by which a reader addresses an event.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace kelo::parsers {

class CXmlTagStack {
 public:
  virtual ~CXmlTagStack() = default;

  void Push(const std::string& name) { names_.push_back(name); }
  // The innermost; nothing when empty.
  void Pop() {
    if (!names_.empty()) names_.pop_back();
  }
  void Clear() { names_.clear(); }
  bool IsEmpty() const { return names_.empty(); }
  std::size_t GetDepth() const { return names_.size(); }

  // The names joined by "|"; with skipIgnored, the ignored names are left
  // out with their separators.
  std::string GetPath(bool skipIgnored = false) const;
  void AddIgnored(const std::string& name) { ignored_.insert(name); }

 private:
  std::vector<std::string> names_;
  std::set<std::string> ignored_;
};

}  // namespace kelo::parsers
