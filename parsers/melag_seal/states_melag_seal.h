// The state engine of the sealer. Any line connects the parser (which then
// never times out); a valid sealing line starts a record. A record collects
// the sealings of one device until a line of another device (which starts
// the next record), the line limit, the daily closing time or a host
// request with the integer 1. The record's stream data is a table of the
// sealings; a value outside its limits marks its row and fails the record.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/melag_stream/melag_states.h"
#include "parsers/melag_seal/seal_table.h"
#include "parsers/stream/process_stream.h"

namespace kelo::parsers::melag_seal {

class CTokenMelagData;

inline constexpr int kRecordingTimeoutMs = 2000;
inline constexpr LONG kDefaultLineLimit = 40;

const stream::StreamRecordSpec& RecordSpec();

class CStateConnectedMelag : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return -1; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser*, IUnknown*) override { return {}; }
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

using CStateDisconnectedMelag = melag_stream::CStateDisconnectedMelag<CStateConnectedMelag, 2>;
using CStatesMelag = melag_stream::CStatesMelag<CStateDisconnectedMelag>;

class CStateRecordingMelag : public CStateRecording {
 public:
  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  // A token is marked handled only where the record keeps it: a line of
  // another device goes on to start the next record.
  CStatePtr HandleToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in,
                      VARIANT* out) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;
  bool IsCycleComplete() const override { return false; }

 private:
  void AddRow(const CTokenMelagData& token);
  void ReadSettings(CComParser* parser);
  CStatePtr Close(CComParser* parser, IUnknown* host);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  LONG line_limit_ = kDefaultLineLimit;
  CComVariant serial_;
  LONG lines_ = 0;
  // The time of day at which the record closes; midnight when the device
  // sets none, so that no record stays open past its day.
  COleDateTime closing_time_;
  COleDateTime opened_;  // when the record began, by the clock
  COleDateTime earliest_;
  COleDateTime latest_;
  bool has_sealing_time_ = false;
  CSealTable table_;
};

}  // namespace kelo::parsers::melag_seal
