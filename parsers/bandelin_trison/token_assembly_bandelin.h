// CTokenAssemblyBandelinTrison: the handler of the Bandelin Trison process
// log. Each entry header starts a record (with the last serial number seen),
// data end or end of file ends it; every other line is kept in a column
// layout, its label padded to 31 characters.
#pragma once

#include <string>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::bandelin {

class CTokenAssemblyBandelinTrison : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyBandelinTrison(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

  // The line as label (up to its first colon, padded to 31 UTF-16 units)
  // and value, both trimmed on the left.
  static std::string ColumnLayout(const std::string& line);

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);

  std::string previous_line_;
  std::string serial_;  // the last serial number seen
};

}  // namespace kelo::parsers::bandelin
