// The state engine of the Sirona DAC printouts. Any line connects the
// parser; the header or serial line starts a cycle. While recording, every
// printed line goes to the record's text and the known lines give the
// device, cycle number, program, times and result. After a result line an
// empty line or the next header ends the cycle (the header then starts the
// next one); a "Cycle end" line with "OK", a request to end or the time-out
// (a minute after the result, else three hours) end it as well.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/process_duration.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/sirona_dac_generic/parse_data_dac.h"
#include "parsers/sirona_dac_generic/token_dac.h"
#include "parsers/stream/printout_recording.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::dac {

// What a record holds.
const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kConnectedTimeoutMs = 600000;
inline constexpr int kTimeoutAfterResultMs = 60000;
inline constexpr int kTimeoutMs = 10800000;

class CStateRecordingDac;

struct DacFamily : stream::PrintoutLines<CTokenDacInfo, kKindInfo> {
  static constexpr shell::ParserIdentity kRow = {kParserDacGeneric, IID_IParserDacGeneric, u"Quorvane"};
  using ParseData = CParseDataDac;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  static constexpr int kConnectedTimeoutMs = dac::kConnectedTimeoutMs;
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingDac;
  static constexpr int kRecordingTimeoutMs = kTimeoutMs;
  static constexpr const stream::StreamCycleSpec& kCycle = stream::kPrintoutCycle;
  static constexpr bool kKeepLineEnds = false;
};

class CStateRecordingDac : public stream::CStatePrintoutRecording<DacFamily> {
 public:
  int GetTimeout(CComParser*) const override;
  // Unlike the other printouts, its end records the stage change.
  bool IsCycleComplete() const override { return true; }
  bool CreateProcess(CComParser* parser) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override { return Finish(parser, host); }
  CStatePtr OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in,
                      VARIANT* out) override;

 private:
  static constexpr unsigned kResultSeen = 1;
  static constexpr unsigned kStartWritten = 2;
  static constexpr unsigned kEndWritten = 4;

  CStatePtr OnLine(CComParser* parser, IUnknown* host, CTokenDacInfo& token) override;
  CStatePtr OnOtherLine(CComParser* parser, IUnknown* host, const CTokenStream& line) override;
  void SetResultText(const std::string& text);
  // Writes what is still unwritten and ends the cycle.
  CStatePtr Finish(CComParser* parser, IUnknown* host);

  CProcessDuration marks_;
  unsigned recording_flags_ = 0;
  std::string result_;
};

}  // namespace kelo::parsers::dac
