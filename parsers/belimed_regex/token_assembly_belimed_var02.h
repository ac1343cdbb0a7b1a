// CTokenAssemblyBelimedVar02: the handler of the short German Belimed
// printout (variant B). The title line with machine number, cycle number and
// date opens a cycle; the first program line's time is its start, and the
// "BEENDET" or "ABGEBROCHEN" line ends it good or failed, its minutes after
// that start giving the end time. Without a start there is no end time: a
// duration from nothing is no time of day.
#pragma once

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::belimed {

class CTokenAssemblyBelimedVar02 : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyBelimedVar02(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
  void EmitEndTime(const char* minutes);
  void EmitLine(const char* text);

  // The start as a time of day; 0 (also a start at midnight) until known.
  DATE start_time_ = 0;
};

}  // namespace kelo::parsers::belimed
