// The state engine of the USB sealer. Its first seal connects the parser
// and opens a batch record; no state times out. The record collects the
// seals of one sealer, operator and kind of report (units, time or speed)
// and becomes one row per seal in its table. It closes, complete ("Cycle
// terminé"):
//  - before a seal of another sealer, operator or kind, which opens the
//    next record; a sealer switched to other units mid-batch would
//    otherwise have its later seals shown in the first seal's units;
//  - on a host request with the integer 1.
// A reset of the parser ends an open record as not complete.
#pragma once

#include <optional>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/hawo_usb/seal_table_hawo_usb.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::hawo_usb {

class CTokenHawoUsbSeal;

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

  int GetTimeout(CComParser*) const override { return -1; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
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
  // Start and end from the seals' own dates (the clock's where none had
  // one), then the cycle's end.
  CStatePtr Close(CComParser* parser, IUnknown* host);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  CSealTableHawoUsb table_;
  ULONG seals_ = 0;
  CComVariant serial_;
  CComVariant operator_;
  bool speed_machine_ = false;
  bool imperial_ = false;
  COleDateTime opened_;  // by the clock
  std::optional<COleDateTime> earliest_;
  std::optional<COleDateTime> latest_;
};

}  // namespace kelo::parsers::hawo_usb
