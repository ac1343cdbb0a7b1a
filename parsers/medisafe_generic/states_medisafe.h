// The state engine of the MediSafe printouts. Any line connects the
// parser; the washer-number line starts a cycle. While recording, every
// line goes to the record's text; the washer, cycle-number and cycle-start
// lines give the device, counter and program; the cycle-period line ends
// the cycle as completed, the abort line as aborted, and so do forty-five
// minutes without a line. Lines after the end wait for the next washer
// number unrecorded. The cycle's times are those at which it starts and
// ends here.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/medisafe_generic/parse_data_medisafe.h"
#include "parsers/medisafe_generic/token_medisafe.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/stream/printout_recording.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::medisafe {

// What a record holds.
const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kConnectedTimeoutMs = 600000;
inline constexpr int kTimeoutMs = 2700000;

class CStateRecordingMediSafe;

struct MediSafeFamily : stream::PrintoutLines<CTokenMediSafeInfo, kKindInfo> {
  static constexpr shell::ParserIdentity kRow = {kParserMediSafeGeneric, IID_IParserMediSafeGeneric, u"Quorvane"};
  using ParseData = CParseDataMediSafe;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  static constexpr int kConnectedTimeoutMs = medisafe::kConnectedTimeoutMs;
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingMediSafe;
  static constexpr int kRecordingTimeoutMs = kTimeoutMs;
  static constexpr const stream::StreamCycleSpec& kCycle = stream::kClockedPrintoutCycle;
  static constexpr bool kKeepLineEnds = true;
};

class CStateRecordingMediSafe : public stream::CStatePrintoutRecording<MediSafeFamily> {
 private:
  CStatePtr OnLine(CComParser* parser, IUnknown* host, CTokenMediSafeInfo& token) override;
};

}  // namespace kelo::parsers::medisafe
