// CWdHandler: the lines of the Getinge washer-disinfector printout, the
// same on both roads they arrive by (the character parse data, or the
// printer filters and the line assembly). A cycle runs from the date line
// (whose token carries the header line as the record's first text) to the
// signature line; each sample line gives one sample of both temperatures
// and the latest A0 value at its elapsed time.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "parsers/char_data/parse_data_regex.h"
#include "parsers/framework/token.h"

namespace kelo::parsers::getinge {

class CWdHandler {
 public:
  enum LineId {
    kHeaderLine = 0,
    kDateLine = 1,
    kStartLine = 2,
    kMachineNameLine = 3,
    kMachineIdLine = 4,
    kCounterLine = 5,
    kProgramLine = 6,
    kSampleLine = 7,
    kFirstPhaseLine = 8,  // to kLastPhaseLine: stage codes 4 to 10
    kLastPhaseLine = 14,
    kProcessOkLine = 15,
    kProcessFailureLine = 16,
    kSignatureLine = 17,
    kA0Line = 18,
    kOtherLine = 19,
  };

  // Every token the handler makes goes to the sink, in order.
  using Sink = std::function<void(kelo::parsers::CTokenGeneric*)>;

  explicit CWdHandler(Sink sink) : sink_(std::move(sink)) {}

  // The expression table, in matching order; every row ends with the line
  // feed that ends its line.
  static std::span<const CParseDataRegEx::ExpressionRow> Rows();

  void OnMatch(const char* text, int token_id, int group);

 private:
  void OnValue(const char* text, int token_id, int group);
  void OnSample(const char* text, int group);
  void OnLine(const char* text, int token_id);
  // A token of one text value (refused texts give none).
  void EmitText(int kind, const char* text, VARTYPE type, ULONG flags, LCID locale);
  void Emit(kelo::parsers::CTokenGeneric* token) { sink_(token); }

  Sink sink_;
  // The sample of the current sample line; none between sample lines.
  kelo::corelib::CManagedObjectPtr<kelo::parsers::CTokenGeneric> sample_;
  std::string header_;
  std::string machine_name_;
  std::string a0_;
};

}  // namespace kelo::parsers::getinge
