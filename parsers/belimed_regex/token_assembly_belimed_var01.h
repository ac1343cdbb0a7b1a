// CTokenAssemblyBelimedVar01: the handler of the Belimed printout of variant
// A. A "Belimed" title opens a cycle, taking the line printed above it
// along; the line of twenty points, the door-position line or the IPD
// analysis ends it. The program is the program line's, joined with " - " to
// the description printed between it and the first step. Every line is kept
// with the printer's national characters '}' and '|' read as their letters.
#pragma once

#include <string>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::belimed {

class CTokenAssemblyBelimedVar01 : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyBelimedVar01(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
  // Keeps the line, its national characters replaced, as the last line and
  // writes it (unless `write` is false).
  void StoreLine(const char* text, bool write = true);
  void EmitLine(const char* text);

  std::string last_line_;
  std::string program_;
  bool service_seen_ = false;
};

}  // namespace kelo::parsers::belimed
