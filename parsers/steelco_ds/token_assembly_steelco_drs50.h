// CTokenAssemblySteelCoDrs50: the handler of the DRS50 report. A line of 24
// asterisks opens a cycle that has not yet succeeded; start and stop lines
// give its start and end, the end-of-cycle line its result, and ends it.
#pragma once

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::steelco {

class CTokenAssemblySteelCoDrs50 : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblySteelCoDrs50(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
};

}  // namespace kelo::parsers::steelco
