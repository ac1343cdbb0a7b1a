// CTokenAssemblyAtOsAwd: the handler of the AtOs AWD printout. The model
// line starts a cycle, with the line printed before it as its first text;
// the bare date line at the end or an interruption lets it end 30 s later,
// three empty lines in a row or the next model line at once.
#pragma once

#include <string>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::atos_awd {

class CTokenAssemblyAtOsAwd : public CTokenAssemblyRegExModule {
 public:
  // The printer's line width: longer lines are cut into pieces of it.
  static constexpr int kLineWidth = 24;

  explicit CTokenAssemblyAtOsAwd(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId);
  void OnLine(const char* text, int tokenId);

  static constexpr unsigned kEmptyLinesEndingACycle = 3;

  std::string previous_line_;
  unsigned empty_lines_ = 0;
};

}  // namespace kelo::parsers::atos_awd
