// The state engine of the Melag packet protocol. The parser polls: while
// disconnected it asks for the device number every 2 s; connected, it
// identifies the device (calibration unless the model has none,
// manufacturing year, device number) and then asks for process data once a
// second; a data packet of a running program starts a cycle, whose packets
// give samples, stages and the result; the device's printed protocol ends
// it. Requests go out through the host's transport.
#pragma once

#include <optional>
#include <string>

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/melag_generic/token_melag.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::melag {

const stream::StreamRecordSpec& RecordSpec();

// The requests, each a complete packet.
enum class Request { kData, kCycleCounter, kCalibration, kManufacturingYear, kDeviceId, kProtocol };
bool SendRequest(Request request, IUnknown* host);

inline constexpr int kDisconnectedTimeoutMs = 2000;
inline constexpr int kPollTimeoutMs = 1000;
// A model without calibration data: its raw values are the samples.
inline constexpr LONG kModelWithoutCalibration = 1;

using CalibrationPtr = kelo::corelib::CManagedObjectPtr<CTokenMelagCalibrationBase>;

class CStatesMelag : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedMelag : public CStateDisconnected {
 public:
  int GetTimeout(CComParser*) const override { return kDisconnectedTimeoutMs; }
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedMelag : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kPollTimeoutMs; }
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;

 private:
  void ApplyModelRule(CComParser* parser);
  void PollNext(IUnknown* host);
  bool IsIdentified() const { return !year_.empty() && !device_number_.empty() && calibration_; }

  int poll_step_ = 0;
  std::string device_number_;
  std::string year_;
  CalibrationPtr calibration_;
  std::optional<LONG> model_;
  int timeouts_ = 0;
};

class CStateRecordingMelag : public CStateRecording {
 public:
  // The calibration is never null.
  CStateRecordingMelag(std::string serial_number, CalibrationPtr calibration)
      : serial_number_(std::move(serial_number)), calibration_(std::move(calibration)) {}

  int GetTimeout(CComParser*) const override { return kPollTimeoutMs; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  // What is asked for while the cycle runs; kDevice... are never current.
  enum class Current { kData, kCycleCounter, kProtocol };
  void Ask(IUnknown* host, std::optional<Current> next);
  void TakeData(IUnknown* host, CTokenMelagData& token);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  bool started_ = false;
  bool cycle_counter_received_ = false;
  std::string serial_number_;
  Current current_ = Current::kData;
  unsigned error_code_ = 0;
  // Seconds of the device's program clock, bridged where it goes back.
  LONGLONG last_program_seconds_ = 0;
  LONGLONG elapsed_ = 0;
  ULONGLONG last_data_tick_ = 0;
  LONGLONG offset_ = 0;
  CalibrationPtr calibration_;
  int timeouts_ = 0;
};

}  // namespace kelo::parsers::melag
