// CTokenAssemblyFaroNisea: the handler of the Faro Nisea printout. The
// header opens a cycle; a keyword line makes the next non-empty line its
// value; a sample line is one sample of both sensors, carrying the stage
// name printed before it; the closing rule lets the cycle end 30 s later.
#pragma once

#include <string>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::faro_nisea {

class CTokenAssemblyFaroNisea : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyFaroNisea(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
  void EmitLine(const char* text);

  static constexpr int kNoSection = -1;
  // The token id of the last keyword line, kNoSection once its value came.
  int section_ = kNoSection;
  // The stage name that goes with the next sample.
  std::string pending_stage_;
};

}  // namespace kelo::parsers::faro_nisea
