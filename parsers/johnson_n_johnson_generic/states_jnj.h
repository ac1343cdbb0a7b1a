// The state engine of the Sterrad printouts. Any line connects the parser;
// a trademark line starts a cycle, and the next one ends it and starts the
// next. While recording, every line goes to the record's text; the serial,
// total-cycles and cycle-name lines give the device, counter and program,
// the date line and the closing line the start and end, and "process
// complete" the success. Ten minutes without a line end a cycle, ten
// seconds once the serial line was printed.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/johnson_n_johnson_generic/parse_data_jnj.h"
#include "parsers/johnson_n_johnson_generic/token_jnj.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/stream/printout_recording.h"
#include "parsers/stream/stream_record_layout.h"
#include "platform/atl/coledatetime.h"

namespace kelo::parsers::jnj {

// What a record holds.
const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kTimeoutMs = 600000;
inline constexpr int kTimeoutAfterSerialMs = 10000;

class CStateRecordingJnJ;

struct JnJFamily : stream::PrintoutLines<CTokenJnJInfo, kKindInfo> {
  static constexpr shell::ParserIdentity kRow = {kParserJnJGeneric, IID_IParserJnJGeneric, u"Quorvane"};
  using ParseData = CParseDataJnJ;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  static constexpr int kConnectedTimeoutMs = kTimeoutMs;
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingJnJ;
  static constexpr int kRecordingTimeoutMs = kTimeoutMs;
  static constexpr const stream::StreamCycleSpec& kCycle = stream::kPrintoutCycle;
  static constexpr bool kKeepLineEnds = true;
};

class CStateRecordingJnJ : public stream::CStatePrintoutRecording<JnJFamily> {
 public:
  int GetTimeout(CComParser*) const override { return timeout_ms_; }
  bool CreateProcess(CComParser* parser) override;

 private:
  CStatePtr OnLine(CComParser* parser, IUnknown* host, CTokenJnJInfo& token) override;
  // With both marks valid: start and end written, both marks spent.
  void WriteMarks();

  int timeout_ms_ = kTimeoutMs;
  COleDateTime date_mark_;
  COleDateTime time_mark_;
  int trademark_lines_ = 0;
};

}  // namespace kelo::parsers::jnj
