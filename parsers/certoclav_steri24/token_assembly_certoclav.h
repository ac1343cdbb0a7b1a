// CTokenAssemblyCertoClavSteri24: the handler of the Steri24's printout and
// of its report lines. A printout's cycle runs from the serial-number or
// vacuum-test line to the result; in report mode, which the first report
// line switches on for good, every data row is a cycle of its own.
#pragma once

#include <memory>

#include "parsers/certoclav_steri24/steri24_map_csv.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::certoclav {

class CTokenAssemblyCertoClavSteri24 : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyCertoClavSteri24(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
  void OnReportLine(const char* text);
  bool InReportMode() const { return columns_ != nullptr; }

  std::unique_ptr<CSteri24MapCsv> columns_;
};

}  // namespace kelo::parsers::certoclav
