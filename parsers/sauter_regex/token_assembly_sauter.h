// CTokenAssemblySauter: the handler of the Sauter printout, lines of at most
// 40 bytes (a longer one is handled as 40 bytes and a rest). The protocol
// header opens a cycle that has not yet succeeded; the program-end line
// ends it as good, the fault line as failed, both with the elapsed minutes
// as its duration. Every line is kept as a text line of the cycle.
#pragma once

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::sauter {

class CTokenAssemblySauter : public CTokenAssemblyRegExModule {
 public:
  static constexpr int kLineLength = 40;

  explicit CTokenAssemblySauter(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
  // The elapsed minutes as the cycle's duration; nothing for a number that
  // no cycle could last.
  void EmitMinutes(const char* text);
  void EmitLine(const char* text);
};

}  // namespace kelo::parsers::sauter
