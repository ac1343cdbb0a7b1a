// The state engine of an IMS steriliser. Any line connects the parser (a
// rubbish, Status or ADD line); a Status line with a running code (3 to 9)
// starts a cycle. The first ADD line with a time begins the cycle's time
// axis; a sample time before it lies on the next day (the cycle ran over
// midnight). Once the axis runs, every Status line writes its stage and
// asks the device for what the record still lacks: "I" for its identity,
// then "D" for the cycle data. A status that is neither running nor 13
// ends the cycle, complete only for 10; an Error line ends it with the line
// as its result.
#pragma once

#include "platform/atl/coledatetime.h"
#include "parsers/framework/state_recording.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/stream/stream_states.h"
#include "parsers/thermo_ims/token_ims.h"

namespace kelo::parsers::ims {

const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kConnectedTimeoutMs = 10000;
inline constexpr int kRecordingTimeoutMs = 600000;
inline constexpr const char* kRequestIdentity = "I";
inline constexpr const char* kRequestCycleData = "D";

class CStateRecordingIms;

struct ImsStates {
  static constexpr int kConnectedTimeoutMs = ims::kConnectedTimeoutMs;
  static bool Connects(CToken* token);
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingIms;
};

using CStatesIms = stream::CStatesStream<ImsStates>;

class CStateRecordingIms : public stream::CStateRecordingStream<ImsStates> {
 public:
  CStateRecordingIms() { first_sample_.SetStatus(COleDateTime::invalid); }

  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  CStatePtr OnStatus(CComParser* parser, IUnknown* host, const CTokenImsStatus& token);
  void OnSample(const CTokenImsAdd& token);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  COleDateTime first_sample_;
  bool has_identity_ = false;
  bool has_cycle_data_ = false;
};

}  // namespace kelo::parsers::ims
