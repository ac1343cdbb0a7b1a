// CTokenAssemblyJnjNx100: the handler of the NX100 report, one line of tab
// separated columns at a time. A line of the byte-order mark starts a
// report and with it a cycle; a line whose first column is a number of
// seconds is one sample of eleven sensors; header lines give the cycle's
// data; from the "IMS-" line on every line is kept as text.
#pragma once

#include <string>
#include <vector>

#include "parsers/jnj_nx100/match_array.h"
#include "parsers/jnj_nx100/token_assembly_csv.h"

namespace kelo::parsers::nx100 {

class CTokenAssemblyJnjNx100 : public CTokenAssemblyCsv {
 public:
  explicit CTokenAssemblyJnjNx100(kelo::parsers::CComParser* parser = nullptr);

  void OnColumns(const std::vector<std::string>& columns) override;

  // The text line of an echoed line: every column trimmed, the first two
  // padded to their widths in UTF-16 units, trimmed on the right.
  static std::string EchoLine(const std::vector<std::string>& columns);

  const CMatchArrayRegEx& GetHeaders() const { return headers_; }

 private:
  void OnReportStart();
  void OnSample(ULONG seconds, const std::vector<std::string>& columns);
  void OnHeader(int header, const std::vector<std::string>& columns);

  static constexpr unsigned kEcho = 1;

  CMatchArrayRegEx headers_;
  unsigned flags_ = 0;
};

}  // namespace kelo::parsers::nx100
