// CTokenAssemblyRegExModule: the token assembly a regex printout parser
// derives its own from. It adds the vendor's expression table as data (a
// row that does not compile is kept aside and reported, never dropped in
// silence) and the device subtype that the parser hands over when the
// device is described.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "parsers/framework/token_assembly_regex.h"

namespace kelo::parsers::regex {

// One row of an expression table: pattern, token id, syntax flags.
struct ExpressionRow {
  const char* pattern;
  int token_id;
  unsigned syntax_flags = 0;
};

}  // namespace kelo::parsers::regex

namespace kelo::parsers {

class CTokenAssemblyRegExModule : public kelo::parsers::CTokenAssemblyRegEx {
 public:
  static constexpr int kNoSubtype = -1;

  explicit CTokenAssemblyRegExModule(int maxLineLength = kNoLimit, kelo::parsers::CComParser* parser = nullptr)
      : kelo::parsers::CTokenAssemblyRegEx(maxLineLength, parser) {}

  // Adds the rows in order; answers whether every row compiled.
  bool AddExpressions(std::span<const kelo::parsers::regex::ExpressionRow> rows);
  // The rows that did not compile, as "token id: pattern".
  const std::vector<std::string>& GetRejectedRows() const { return rejected_; }

  // The rejected rows are reported as soon as there is somewhere to report.
  void SetLog(kelo::parsers::CParserLog* log) override;

  // Queues a one-value token read from a printed text (CTokenValueTextAs);
  // answers false, queuing nothing, when the flags refuse the value.
  bool EmitTextAs(int kind, const char* text, VARTYPE type, unsigned flags, LCID locale);

  void SetDeviceSubtype(int subtype) { device_subtype_ = subtype; }
  int GetDeviceSubtype() const { return device_subtype_; }

 private:
  void ReportRejected();

  std::vector<std::string> rejected_;
  int device_subtype_ = kNoSubtype;
};

}  // namespace kelo::parsers
