// The state engine of the H+P stream. Any status, measurement or unknown
// line connects the parser; a status of start or heating, or an identity
// line of the sensor module, starts a cycle. While recording, status lines
// set the stages (cooling marks the cycle complete, end of cycle ends it),
// measurement and sensor-module lines add samples as the device's
// combination mode says, and identity lines write the sensor module's
// serial number and calibration. Every unknown line is answered "S" while
// connected. Connected falls back to disconnected after 10 s without a
// line; a cycle ends after 10 minutes without one.
#pragma once

#include <optional>

#include "platform/atl/coledatetime.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/framework/token.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::hpp {

class CTokenHpInfo;
class CTokenHpData;
class CTokenHpKelo;

// What an H+P record holds.
const stream::StreamRecordSpec& HpRecordSpec();

inline constexpr int kHpConnectedTimeoutMs = 10000;
inline constexpr int kHpRecordingTimeoutMs = 600000;

// The combination mode (the device's model variant) in which the sensor
// module's readings join the controller's measurement into one sample.
inline constexpr LONG kHpCombined = 2;
// The mode in which a return to the start status is no reconnaissance.
inline constexpr LONG kHpNoReconnaissance = 1;

class CProcessHp : public stream::CProcessStream {
 public:
  explicit CProcessHp(CComParser* parser);

  bool CreateRecordWriter() override;
  // A valid date as the last calibration, in the device storage's
  // information and in the record's.
  bool SetLastCalibrationDate(const COleDateTime& date);
};

class CStatesHp : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedHp : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedHp : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kHpConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

class CStateRecordingHp : public CStateRecording {
 public:
  int GetTimeout(CComParser*) const override { return kHpRecordingTimeoutMs; }
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  CStatePtr OnStatus(CComParser* parser, IUnknown* host, const CTokenHpInfo& token);
  void OnMeasurement(CComParser* parser, const CTokenHpData& token);
  void OnSensorModule(CComParser* parser, const CTokenHpKelo& token);
  // Stores the sample at the time since the cycle's first sample.
  void AddSample(CComParser* parser, const CSensorsValueMap& values);

  kelo::corelib::CManagedObjectPtr<CProcessHp> cycle_;
  LONG combination_ = 0;
  bool returned_to_start_ = false;
  // The sample being assembled in combined mode; kept, and overwritten
  // line by line, for the rest of the cycle.
  CSensorsValueMap assembled_;
  std::optional<ULONGLONG> first_sample_time_;
};

}  // namespace kelo::parsers::hpp
