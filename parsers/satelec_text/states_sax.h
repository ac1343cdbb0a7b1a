// The state engine of the Satelec printouts. Any line connects the parser;
// the hyphen line starts a cycle. While recording, every line goes to the
// record's text; the serial, cycle-number and program lines give the
// device, counter and program, a correct cycle or test the success. After
// a fault, loss or total-time line the next hyphen line or unrecognised
// line ends the cycle (and stays in it); twenty minutes without a line end
// it as well. The cycle's times are those at which it starts and ends here.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/satelec_text/parse_data_sax.h"
#include "parsers/satelec_text/token_sax.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/stream/printout_recording.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::sax {

// What a record holds.
const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kConnectedTimeoutMs = 600000;
inline constexpr int kTimeoutMs = 1200000;

class CStateRecordingSax;

struct SaxFamily : stream::PrintoutLines<CTokenSaxInfo, kKindInfo> {
  static constexpr shell::ParserIdentity kRow = {kParserSatelecText, IID_IParserSatelecText, u"Quorvane"};
  using ParseData = CParseDataSax;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  static constexpr int kConnectedTimeoutMs = sax::kConnectedTimeoutMs;
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingSax;
  static constexpr int kRecordingTimeoutMs = kTimeoutMs;
  static constexpr const stream::StreamCycleSpec& kCycle = stream::kClockedPrintoutCycle;
  static constexpr bool kKeepLineEnds = true;
};

class CStateRecordingSax : public stream::CStatePrintoutRecording<SaxFamily> {
 private:
  CStatePtr OnLine(CComParser* parser, IUnknown* host, CTokenSaxInfo& token) override;

  int previous_type_ = -1;
};

}  // namespace kelo::parsers::sax
