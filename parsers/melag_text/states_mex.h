// The state engine of the Melag printouts. Any line connects the parser; a
// separator line starts a cycle and is its first line. While recording,
// every line goes to the record's text and the labelled lines give the
// program, batch number, dates and verdict; the line after the last
// separator (from the fifth on) names the device and ends the cycle. A
// request to end, or ten minutes without a line, ends it as well.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/process_duration.h"
#include "parsers/melag_text/parse_data_mex.h"
#include "parsers/melag_text/token_mex.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/stream/printout_recording.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::melag_text {

// What a record holds.
const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kTimeoutMs = 600000;
// Separators a printout has printed before its closing line.
inline constexpr int kSeparatorsBeforeClosing = 5;

class CStateRecordingMex;

struct MexFamily : stream::PrintoutLines<CTokenMexInfo, kKindInfo> {
  static constexpr shell::ParserIdentity kRow = {kParserMelagText, IID_IParserMelagText, u"Quorvane"};
  using ParseData = CParseDataMex;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  static constexpr int kConnectedTimeoutMs = kTimeoutMs;
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingMex;
  static constexpr int kRecordingTimeoutMs = kTimeoutMs;
  static constexpr const stream::StreamCycleSpec& kCycle = stream::kPrintoutCycle;
  static constexpr bool kKeepLineEnds = false;
};

class CStateRecordingMex : public stream::CStatePrintoutRecording<MexFamily> {
 public:
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in,
                      VARIANT* out) override;

 private:
  CStatePtr OnLine(CComParser* parser, IUnknown* host, CTokenMexInfo& token) override;
  // Writes the marks and ends the cycle.
  CStatePtr Finish(CComParser* parser, IUnknown* host);

  int previous_kind_ = -1;
  CProcessDuration marks_;
  int separators_ = 0;
};

}  // namespace kelo::parsers::melag_text
