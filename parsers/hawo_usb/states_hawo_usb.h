// The state engine of the USB sealer. Its first seal connects the parser
// (which then never times out) and opens a batch record; the record
// collects the seals of one sealer, operator and kind of report (units,
// time or speed) and becomes one row per seal in its table. It closes:
//  - before a seal of another sealer, operator or kind, which opens the
//    next record;
//  - after the device's count of seals per record;
//  - once the device's closing time of the day has passed since it opened,
//    or its idle time since the last seal, checked every two seconds of
//    silence and before each seal;
//  - at the end of the day it opened in, at the latest;
//  - on a host request with the integer 1.
// A record is complete ("Cycle terminé") when every seal kept the device's
// limits; one seal outside them is marked "*" and makes it "Annulé". A
// reset of the parser ends an open record as not complete.
#pragma once

#include <optional>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/hawo_usb/batch_rules_hawo_usb.h"
#include "parsers/hawo_usb/seal_table_hawo_usb.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::hawo_usb {

class CTokenHawoUsbSeal;

// How often an open record checks its closing rules while no seal comes.
inline constexpr int kRecordingCheckMs = 2000;

const stream::StreamRecordSpec& RecordSpec();

class CStatesHawoUsb : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedHawoUsb : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedHawoUsb : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return -1; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser*, IUnknown*) override { return {}; }
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

class CStateRecordingHawoUsb : public CStateRecording {
 public:
  // A seal that closes the record before it is written stays unhandled.
  CStateRecordingHawoUsb() { keep_tokens_ = true; }

  int GetTimeout(CComParser*) const override { return kRecordingCheckMs; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in,
                      VARIANT* out) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;
  bool IsCycleComplete() const override { return false; }

 private:
  // The record's sealer, operator and kind of report from its first seal:
  // its sensors, units, operator line and table captions.
  void Open(const CTokenHawoUsbSeal& seal);
  void SetImperialSensors() const;
  bool BelongsToRecord(const CTokenHawoUsbSeal& seal) const;
  void AddSeal(CComParser* parser, const CTokenHawoUsbSeal& seal);
  bool IsCloseDue(const COleDateTime& now) const;
  // Start and end from the seals' own dates (the clock's where none had
  // one), then the cycle's end.
  CStatePtr Close(CComParser* parser, IUnknown* host);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  CBatchRulesHawoUsb rules_;
  CSealTableHawoUsb table_;
  ULONG seals_ = 0;
  CComVariant serial_;
  CComVariant operator_;
  bool speed_machine_ = false;
  bool imperial_ = false;
  COleDateTime opened_;     // by the clock
  COleDateTime last_seal_;  // by the clock
  std::optional<COleDateTime> earliest_;
  std::optional<COleDateTime> latest_;
};

}  // namespace kelo::parsers::hawo_usb
