// CTokenAssemblySteelCoDs50: the handler of the DS50 report. The operator
// line opens a cycle that has not yet succeeded; the end-of-cycle line gives
// its result and ends it. Printed times of day give start and end.
#pragma once

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::steelco {

class CTokenAssemblySteelCoDs50 : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblySteelCoDs50(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
};

}  // namespace kelo::parsers::steelco
