// The state engine of the Getinge printouts. Any line connects the parser;
// the program line starts a cycle. While recording, every line goes to the
// record's text; the program and machine lines give the program and the
// device, the process-time line the success and the fault-code line the
// failure; the first unrecognised line after either ends the cycle (and
// stays in it). Seventy-five minutes without a line end it as well. The
// cycle's times are those at which it starts and ends here.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/getinge_text/parse_data_gtx.h"
#include "parsers/getinge_text/token_gtx.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/stream/printout_recording.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::gtx {

// What a record holds.
const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kConnectedTimeoutMs = 600000;
inline constexpr int kTimeoutMs = 4500000;

class CStateRecordingGtx;

struct GtxFamily : stream::PrintoutLines<CTokenGtxInfo, kKindInfo> {
  static constexpr shell::ParserIdentity kRow = {kParserGetingeText, IID_IParserGetingeText, u"Quorvane"};
  using ParseData = CParseDataGtx;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  static constexpr int kConnectedTimeoutMs = gtx::kConnectedTimeoutMs;
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingGtx;
  static constexpr int kRecordingTimeoutMs = kTimeoutMs;
  static constexpr const stream::StreamCycleSpec& kCycle = stream::kClockedPrintoutCycle;
  static constexpr bool kKeepLineEnds = true;
};

class CStateRecordingGtx : public stream::CStatePrintoutRecording<GtxFamily> {
 private:
  CStatePtr OnLine(CComParser* parser, IUnknown* host, CTokenGtxInfo& token) override;

  int previous_type_ = -1;
};

}  // namespace kelo::parsers::gtx
