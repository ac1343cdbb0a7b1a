// The state engine of the Aesculap printouts. Any line connects the
// parser; the device-name line starts a cycle. While recording, every line
// goes to the record's text; the identifier, charge number and program
// lines give the device, counter and program. The program's closing phase
// is drying, or sterilisation when vacuum drying is not part of the
// program (or the air removal failed), or the vacuum test when the
// program does not say; its verdict is the cycle's. A failed phase other
// than air removal, or twenty minutes without a line, end the cycle as
// aborted. The cycle's times are those at which it starts and ends here.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/aeskulap_text/parse_data_aes.h"
#include "parsers/aeskulap_text/token_aes.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/stream/printout_recording.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::aes {

// What a record holds.
const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kConnectedTimeoutMs = 600000;
inline constexpr int kTimeoutMs = 1200000;

class CStateRecordingAes;

struct AesFamily : stream::PrintoutLines<CTokenAesInfo, kKindInfo> {
  static constexpr shell::ParserIdentity kRow = {kParserAeskulapText, IID_IParserAeskulapText, u"Quorvane"};
  using ParseData = CParseDataAes;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  static constexpr int kConnectedTimeoutMs = aes::kConnectedTimeoutMs;
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingAes;
  static constexpr int kRecordingTimeoutMs = kTimeoutMs;
  static constexpr const stream::StreamCycleSpec& kCycle = stream::kClockedPrintoutCycle;
  static constexpr bool kKeepLineEnds = true;
};

class CStateRecordingAes : public stream::CStatePrintoutRecording<AesFamily> {
 public:
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;

 private:
  CStatePtr OnLine(CComParser* parser, IUnknown* host, CTokenAesInfo& token) override;

  LineType closing_phase_ = kLineDrying;
};

}  // namespace kelo::parsers::aes
