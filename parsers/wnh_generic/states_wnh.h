// The state engine of the W&H packet link. The device sends on its own:
// its identification (answered with an acknowledgement and kept as the
// parser parameter "DeviceId"), data packets while a program runs, then an
// end or an alarm packet. A data packet of a running phase starts a cycle
// once the device is identified; its packets give program, samples and
// stages, the end or alarm packet the result.
//
// After a restart the parser parameter is gone until the device identifies
// itself again, which it does only when it is switched on; the identifier
// the device storage holds from the last cycle stands in for it meanwhile,
// so that a running cycle is still recorded.
#pragma once

#include <string>

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/wnh_generic/token_wnh.h"

namespace kelo::parsers::wnh {

const stream::StreamRecordSpec& RecordSpec();

inline constexpr const char* kDeviceIdParameter = "DeviceId";
inline constexpr int kConnectedTimeoutMs = 30000;
inline constexpr int kRecordingTimeoutMs = 600000;
// The model type whose programs 4 and 7 are the Universal ones.
inline constexpr LONG kModelUniversal = 1;

// The stage a phase gives; 0 for none (phases 0 and 1).
ULONG StageOfPhase(unsigned phase);
// The program's name for the model type, in the record's text form.
std::string ProgramName(unsigned program, LONG model);

class CStatesWnH : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedWnH : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedWnH : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;

 private:
  // The parser parameter, else the identifier of the device storage.
  void TakeDeviceId(CComParser* parser);

  std::string device_id_;
};

class CStateRecordingWnH : public CStateRecording {
 public:
  // `device_id` is not empty.
  explicit CStateRecordingWnH(std::string device_id) : device_id_(std::move(device_id)) {}

  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  void TakeData(const CTokenWnHData& token);
  CStatePtr TakeAlarm(CComParser* parser, IUnknown* host, const CTokenWnHAlarm& token);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  std::string device_id_;
  LONG model_ = -1;
  bool has_program_ = false;
  bool sterilised_ = false;
  bool dried_ = false;
};

}  // namespace kelo::parsers::wnh
