// CTokenAssemblyAsx: the handler of the Aesculap Sterimax printout. The
// rule and the header above a cycle start it; the next rule after its end
// time or its result ends it.
#pragma once

#include <string>

#include "platform/atl/coledatetime.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::asx {

class CTokenAssemblyAsx : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyAsx(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

  // The printout carries no date: a start time is on the day on which it
  // last passed when its line arrives (`now`), the day before when the
  // printed time lies after the time of day of its arrival.
  static DATE StartDateOf(DATE printedTime, const COleDateTime& now);

 private:
  void OnValue(const char* text, int tokenId);
  void OnLine(const char* text, int tokenId);

  static constexpr unsigned kEndTimeSeen = 1;
  static constexpr unsigned kResultSeen = 2;

  std::string previous_line_;
  unsigned flags_ = 0;
};

}  // namespace kelo::parsers::asx
