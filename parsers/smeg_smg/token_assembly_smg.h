// CTokenAssemblySmg: the handler of the Smeg steriliser printout. The user
// line opens a cycle; a sterilisation or vacuum-test result ends it two
// seconds later, an alarm a minute later; every line is kept as text.
#pragma once

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::smeg_smg {

class CTokenAssemblySmg : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblySmg(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
};

}  // namespace kelo::parsers::smeg_smg
