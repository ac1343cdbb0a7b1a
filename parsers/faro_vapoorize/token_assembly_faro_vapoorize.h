// CTokenAssemblyFaroVapoorize: the handler of the Faro Vapoorize report.
// The serial-number line opens a cycle, the line after the cycle number is
// the program, stage and sample lines are samples of both sensors, and the
// closing or error line lets the cycle end 30 s later.
#pragma once

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::faro_vapoorize {

class CTokenAssemblyFaroVapoorize : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyFaroVapoorize(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);

  int last_id_ = -1;  // of the last line
};

}  // namespace kelo::parsers::faro_vapoorize
