// CParseFilterSequence: drops everything from a start byte up to an end
// byte. The end byte itself becomes the first replacement byte when there
// is one, else it is dropped too. Outside a sequence only start bytes
// matter, inside one only end bytes.
#pragma once

#include <set>
#include <vector>

#include "parsers/framework/parse_filter.h"

namespace kelo::parsers {

class CParseFilterSequence final : public kelo::parsers::CParseFilterChar {
 public:
  explicit CParseFilterSequence(kelo::parsers::CParseFilter* inner = nullptr) : kelo::parsers::CParseFilterChar(inner) {}
  CParseFilterSequence(char start, char end, kelo::parsers::CParseFilter* inner = nullptr);
  // Every byte of each text goes into its set; a null text adds nothing.
  CParseFilterSequence(const char* starts, const char* ends, kelo::parsers::CParseFilter* inner = nullptr);
  CParseFilterSequence(const char* starts, const char* ends, const char* replacement, kelo::parsers::CParseFilter* inner = nullptr);
  CParseFilterSequence(char start, char end, char replacement, kelo::parsers::CParseFilter* inner = nullptr);

  void AddStart(char start) { starts_.insert(start); }
  void AddStart(const char* starts);
  void AddEnd(char end) { ends_.insert(end); }
  void AddEnd(const char* ends);
  void SetReplacement(const char* replacement);
  void AddReplacement(char replacement) { replacement_.push_back(replacement); }

  bool Transform(char* scratch) override;
  unsigned FilterRun(char* bytes, unsigned count) override { return TransformRun(*this, bytes, count); }

 private:
  bool in_sequence_ = false;
  std::set<char> starts_;
  std::set<char> ends_;
  // Only the first byte is ever written.
  std::vector<char> replacement_;
};

}  // namespace kelo::parsers
