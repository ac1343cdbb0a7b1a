// The state engine of the Premium printout. Any line connects the parser; a
// line of ten "-" starts a cycle, "." alone ends it, silence ends it after a
// minute (cancelled) and disconnects a connected parser after 10 s. While
// recording, every line goes to the stream data; info lines write the
// cycle's identity, times and result, data lines its samples and stages.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/melag_stream/melag_states.h"
#include "parsers/stream/process_stream.h"

namespace kelo::parsers::melag_premium {

class CTokenMelagInfo;
class CTokenMelagData;

inline constexpr int kConnectedTimeoutMs = 10000;
inline constexpr int kRecordingTimeoutMs = 60000;

const stream::StreamRecordSpec& RecordSpec();

class CStateConnectedMelag : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

using CStateDisconnectedMelag = melag_stream::CStateDisconnectedMelag<CStateConnectedMelag, 6>;
using CStatesMelag = melag_stream::CStatesMelag<CStateDisconnectedMelag>;

class CStateRecordingMelag : public CStateRecording {
 public:
  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  void OnInfo(const CTokenMelagInfo& token);
  void OnDataToken(CTokenMelagData& token);
  // Start and end are written once both the date and their time of day are
  // known, whichever line comes first: no record carries a date of 1899.
  void WriteTimes();

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  LONG printout_ = -1;
  ULONG last_stage_ = 0;
  COleDateTime date_;
  bool has_date_ = false;
  CComVariant start_time_;
  CComVariant end_time_;
  bool fault_line_ = false;
  CComVariant pending_stage_;
  CProcessValueMap previous_;  // the values of the previous data line
};

}  // namespace kelo::parsers::melag_premium
