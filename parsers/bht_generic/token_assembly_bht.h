// The handlers of the BHT washer printouts. A header line (the machine's
// name) starts a cycle, ending one still open, and writes the line before
// it again as the new record's first text; the separator line (Generic) or
// the operator line (Ancient) ends it. The program-end line (Generic "PEND"
// with the duration, Ancient "Programm beendet") makes it a good cycle.
// Every line becomes a text line of the record.
//
// CTokenAssemblyBhtText holds what both share: the previous line, the
// one-value tokens and the line cap.
#pragma once

#include <string>

#include "parsers/regex_module/token_assembly_capped.h"

namespace kelo::parsers::bht {

class CTokenAssemblyBhtText : public CTokenAssemblyRegExCapped {
 public:
  explicit CTokenAssemblyBhtText(kelo::parsers::CComParser* parser);

 protected:
  // The header: the previous cycle ends, a new one starts.
  void StartCycle();
  void EndCycle(const char* line);
  // The line as a text line, right-trimmed.
  void EmitLine(const char* line);
  // A trimmed text value of the kind; empty ones are refused unless allowed.
  void EmitTrimmed(int kind, const char* text, bool allow_empty = false);
  // A date or time under the German locale; empty ones are refused.
  void EmitGermanDate(int kind, const char* text);

  std::string previous_line_;
};

class CTokenAssemblyBhtGeneric : public CTokenAssemblyBhtText {
 public:
  explicit CTokenAssemblyBhtGeneric(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnLine(const char* text, int tokenId);
  // A duration of minutes (two or three digits) ':' seconds.
  void EmitDuration(const char* text);

  int previous_id_ = -1;
};

class CTokenAssemblyBhtAncient : public CTokenAssemblyBhtText {
 public:
  explicit CTokenAssemblyBhtAncient(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnLine(const char* text, int tokenId);
};

}  // namespace kelo::parsers::bht
