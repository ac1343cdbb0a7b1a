// CTokenAssemblySmegWd: the handler of the Smeg washer-disinfector report.
// The serial-number line opens a cycle and takes the heading printed above
// it along; the date line right after it is the start, any later one the
// end; the first unmatched line after the result closes the cycle.
#pragma once

#include <string>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::smeg_wd {

class CTokenAssemblySmegWd : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblySmegWd(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
  void EmitLine(const char* text);

  std::string previous_line_;  // the last line that was not blank
  int last_id_ = -1;           // of the last line a row other than the catch-all matched
};

}  // namespace kelo::parsers::smeg_wd
