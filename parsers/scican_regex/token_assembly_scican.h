// CTokenAssemblySciCan: the handler of the SciCan Hydrim printout. The
// model line opens a cycle, the water-consumption line closes it, a
// successful one only when no abort was printed in between; the line after
// the batch counter is the program.
#pragma once

#include <string>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::scican {

class CTokenAssemblySciCan : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblySciCan(kelo::parsers::CComParser* parser = nullptr);

  // The patterns are searched anywhere in the line: their whole match may
  // be only part of it, so the line itself is kept for the text and the
  // program.
  kelo::parsers::CTokenPtr MatchLine(const char* text, unsigned length) override;
  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId);
  void OnLine(const char* text, int tokenId);
  void EmitLine(const char* text);

  std::string line_;      // the line being matched
  int previous_id_ = -1;  // of the last line; -1 after a model line
  bool aborted_ = false;  // the printout reported an aborted program
};

}  // namespace kelo::parsers::scican
