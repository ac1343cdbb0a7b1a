// CDistinctLines: lines in the order first added, each kept once. A log
// answer repeats its lines on every poll; whether a line is new is answered
// by a hash set, so a long log costs linear time, not quadratic.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace kelo::parsers::icmedical {

class CDistinctLines {
 public:
  // False, keeping nothing, when the line is already held.
  bool Add(const std::string& line) {
    if (!seen_.insert(line).second) return false;
    lines_.push_back(line);
    return true;
  }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::unordered_set<std::string> seen_;
  std::vector<std::string> lines_;
};

}  // namespace kelo::parsers::icmedical
