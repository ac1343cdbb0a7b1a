// The state engine of the Zared packet stream. A data or report packet
// connects the parser; a data packet of a running program starts a cycle.
// While recording, data packets give the head of the cycle, its stages and
// samples (and switch the A0 value off when drying begins); the first end
// packet gives the verdict and the counter table, and the report packet
// that follows adds the event log and ends the cycle. A service program's
// cycle ends with its end packet; a new program, or 60 s of silence, ends
// a cycle whose report never came.
#pragma once

#include "platform/atl/coledatetime.h"
#include "parsers/stream/cycle_recording.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/zared_printout/store_device_zared.h"

namespace kelo::parsers::zared {

class CTokenZaredPrfData;
class CTokenZaredPrfReport;

const stream::StreamRecordSpec& RecordSpec();
const stream::StreamCycleSpec& CycleSpec();

inline constexpr int kConnectedTimeoutMs = 30000;
inline constexpr int kRecordingTimeoutMs = 60000;

class CStateRecordingZaredPrf;

struct ZaredPrfStates {
  static constexpr int kConnectedTimeoutMs = zared::kConnectedTimeoutMs;
  static bool Connects(CToken* token);
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingZaredPrf;
  static constexpr int kRecordingTimeoutMs = zared::kRecordingTimeoutMs;
};

using CStatesZaredPrf = stream::CStatesStream<ZaredPrfStates>;

class CStateRecordingZaredPrf : public stream::CStateCycleRecording<ZaredPrfStates, CProcessZaredPrf> {
 public:
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  CStatePtr TakeData(CComParser* parser, IUnknown* host, const CTokenZaredPrfData& token);
  CStatePtr OnReport(CComParser* parser, IUnknown* host, const CTokenZaredPrfReport& token);

  bool started_ = false;
  COleDateTime start_;
  int last_a0_stage_ = -1;
  bool waiting_for_report_ = false;
};

}  // namespace kelo::parsers::zared
