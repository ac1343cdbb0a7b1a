// The state engine of the Entrhal sealer, which reports one sealing after
// another and knows no cycle. A keep-alive "[KA]" is answered in every
// state, once; the first other line connects the parser (which then never
// times out), and the first line after that opens a record. A record
// collects the sealings of one operator and batch: a line naming another
// operator or batch closes it and opens the next with that sealing's whole
// block; so do the device's sealing count per record, its daily closing
// time (midnight when it sets none, so that no record stays open past its
// day) and a host request with the integer 1.
//
// A record's stream data is a table of the sealings in the model's
// columns; each sealing adds one sample of the six sensors. A sealing
// whose result is not "OK" fails the record.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "parsers/entrhal_seal/token_entrhal.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/stream/process_stream.h"
#include "parsers/text_table/text_columns.h"

namespace kelo::parsers::entrhal_seal {

inline constexpr int kRecordingTimeoutMs = 2000;
inline constexpr LONG kDefaultSealingLimit = 40;

// The reply to a keep-alive: its length, 32 bits big-endian, and the text.
inline constexpr BYTE kKeepAliveReply[] = {0, 0, 0, 8, '[', 'A', 'C', 'K', ' ', 'K', 'A', ']'};

const stream::StreamRecordSpec& RecordSpec();

class CStateDisconnectedEntrhal : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedEntrhal : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return -1; }
  // A keep-alive is answered here and opens no record.
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser*, IUnknown*) override { return {}; }
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

class CStatesEntrhal : public CStates {
 public:
  CStatePtr CreateInitialState() override { return kelo::corelib::MakeManagedAs<CState, CStateDisconnectedEntrhal>(); }
};

class CStateRecordingEntrhal : public CStateRecording {
 public:
  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  // Silence closes the record only once its closing time has passed; until
  // then the time-out starts over.
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in,
                      VARIANT* out) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  // A line that closes the record before it is taken (another operator or
  // batch, the closing time) is left to the next record.
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;
  bool IsCycleComplete() const override { return false; }

 private:
  void ReadSettings(CComParser* parser);
  void AddColumns();
  // One value of the line; sets *changed when it names another operator or
  // batch than the record's.
  void Apply(CComParser* parser, IUnknown* host, int kind, const VARIANT& value, const CTokenEntrhalData& line,
             bool* changed);
  void StartBlock(CComParser* parser);
  // The sealing's row (with the first, the operator, batch, header and
  // rule lines) and its sample.
  void WriteSealing();
  // The first time of day of closing_time_ after the record opened.
  COleDateTime FirstClosingAfter(const COleDateTime& opened) const;
  bool ClosingTimeHasPassed() const;
  CStatePtr Close(CComParser* parser, IUnknown* host);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  LONG sealing_limit_ = kDefaultSealingLimit;  // 0: none
  // The time of day at which the record closes; midnight when none is set.
  COleDateTime closing_time_;
  COleDateTime closes_at_;
  LONG variant_ = -1;    // the sealer's model: which columns a row has
  CComVariant operator_;
  CComVariant batch_code_;
  LONG sealings_ = 0;
  CSensorsValueMap samples_;
  kelo::corelib::CManagedObjectPtr<text_table::CTextColumns> columns_;
  // The values of the sealing being received, from its section line on.
  kelo::corelib::CManagedObjectPtr<CTokenEntrhalData> block_;
  bool block_written_ = true;
};

}  // namespace kelo::parsers::entrhal_seal
