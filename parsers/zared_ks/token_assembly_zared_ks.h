// CTokenAssemblyZaredKs: the handler of the KS printout. The date line
// opens a cycle that has not yet succeeded and names the device by the
// serial number at its end; the start line gives the program and its time,
// the batch line the cycle number, the verdict lines the result, the fault
// line the fault text, and the rule of "=" closes the cycle. Every line but
// a mark is kept as a text line of the cycle.
//
// A "#" or "$" at the start of a line is one of the marks the device sends
// between lines, glued to the line that follows it: the marks are passed
// over and the rest is read as the line. A line longer than kMaxLineBytes
// is cut there (reported once); its rest is the next line.
#pragma once

#include "parsers/regex_module/token_assembly_regex_module.h"
#include "parsers/zared_ks/ks_expressions.h"

namespace kelo::parsers::zared_ks {

class CTokenAssemblyZaredKs : public CTokenAssemblyRegExModule {
 public:
  // Printer lines are some 40 characters; a device that sends no line end
  // must not make one line of the whole buffer.
  static constexpr int kMaxLineBytes = 1024;

  explicit CTokenAssemblyZaredKs(kelo::parsers::CComParser* parser = nullptr);

  kelo::parsers::CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) override;
  kelo::parsers::CTokenPtr MatchLine(const char* text, unsigned length) override;
  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
  // The date line's rest: its last word, unless the rest is a "<...>" note.
  void EmitDeviceId(const char* rest);
  void EmitLine(const char* text);
  void ReportLongLine(const char* data, unsigned length);

  kelo::parsers::zared_ks::CKsExpressionTable table_;
};

}  // namespace kelo::parsers::zared_ks
