// CTokenAssemblyFaroRegEx: the handler of the Faro receipt printout. The
// serial-number line opens a cycle, the rule of dashes ends it; 'Program:',
// 'Start:' and 'END:' announce that the next suitable line holds the
// program, the start or the end.
#pragma once

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::faro {

class CTokenAssemblyFaroRegEx : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyFaroRegEx(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);

  static constexpr int kNoSection = -1;
  // The token id of the announcement seen last (serial number, program,
  // cycle number, start, end, end of printout), kNoSection once taken.
  int section_ = kNoSection;
};

}  // namespace kelo::parsers::faro
