// The state engines of the Hawo text sealers.
//
// Generic and ValiPak: any valid line connects the parser (which then
// never times out); an operation starts a batch record. While
// disconnected, a NanoPak 950 is called with "*\r\n" every second.
//
// Diy: the parser calls a silent sealer with "*" every second; the first
// line it answers with makes the parser write the report layout the
// dialogue needs (once per connection, logged) and connects it. Connected
// and silent for 3 s, it asks with "RF51\r\n", and after 3 s more of
// silence it is disconnected.
//
// A batch record (CStateRecordingHawo) collects the operations of one
// batch and closes after its count, when the identity of the batch (serial
// number, operator, expiry date, the load number in the header) changes,
// when a row needs a layout its caption line lacks, at the daily closing
// time, after the idle time, on the host's request VT_I4 1 or, at the
// latest, at the first check after the midnight that follows its start
// when the device sets no closing time. The operation that closes a record
// by its identity, layout or time opens the next one. Its result is in
// order only when every operation was. A silent Diy sealer is asked with
// "RF51\r\n"; any line it answers with keeps the batch open, but a second
// silent period in a row ends the batch as cancelled ("Annulé"), whatever
// its operations gave, and the parser steps back to connected.
//
// States run on the parser's thread, one call at a time.
#pragma once

#include <string>

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/hawo_generic/batch_settings.h"
#include "parsers/hawo_generic/report_table.h"
#include "parsers/stream/process_stream.h"
#include "parsers/text_table/record_limits.h"

namespace kelo::parsers::hawo {

class CTokenHawoOperation;

inline constexpr int kDisconnectedTimeoutMs = 1000;
inline constexpr int kRecordingTimeoutMs = 2000;
inline constexpr int kDiyTimeoutMs = 3000;

// What the parser sends to the sealers.
inline constexpr const char* kWakeUpNanoPak = "*\r\n";
inline constexpr const char* kWakeUpDiy = "*";
inline constexpr const char* kDiyLayout = "WF312 1,2,4,5,6,12,13,14,15,10,1\r\nAF312\r\n";
inline constexpr const char* kDiyAskForData = "RF51\r\n";

const stream::StreamRecordSpec& RecordSpec();

// --- generic and ValiPak ---------------------------------------------------

class CStateDisconnectedHawo : public CStateDisconnected {
 public:
  int GetTimeout(CComParser*) const override { return kDisconnectedTimeoutMs; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;

 private:
  LONG model_ = -1;
};

class CStateConnectedHawo : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return -1; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

class CStateRecordingHawo : public CStateRecording {
 public:
  // The class's default place of the load number (the device's information
  // 4096 overrides it) and whether unrecognised lines go into the report.
  CStateRecordingHawo(bool load_number_in_header, bool writes_unrecognised);
  ~CStateRecordingHawo() override;

  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  // A token is marked handled only where the record keeps it.
  CStatePtr HandleToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in,
                      VARIANT* out) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;
  bool IsCycleComplete() const override { return false; }

  ULONG GetOperationsWritten() const { return written_; }

 protected:
  // The closing time and idle rules; a state to go to when they closed.
  CStatePtr CheckTimes(CComParser* parser, IUnknown* host);
  CStatePtr Close(CComParser* parser, IUnknown* host);

 private:
  void StartReport(const CTokenHawoOperation& first);
  // Whether the token's identity differs from the record's after it was written.
  bool IdentityChanges(const CTokenHawoOperation& token);
  // The error cell; clears the record's result for an operation out of order.
  std::string Evaluate(const CTokenHawoOperation& token);
  bool IsWithin(const CTokenHawoOperation& token, int value, const char* limit);
  // False when the row needs a layout the record's caption line lacks.
  bool AddOperation(const CTokenHawoOperation& token);
  void WriteHeaderBlock();
  bool ClosingIsDue(const COleDateTime& now) const;

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  bool load_number_in_header_;
  bool writes_unrecognised_;
  BatchSettings settings_;
  kelo::corelib::CManagedObjectPtr<text_table::CRecordLimits> limits_;
  kelo::corelib::CManagedObjectPtr<CHawoReportTable> table_;
  CComVariant serial_;
  CComVariant operator_;
  CComVariant expiry_;
  CComVariant load_number_;
  ULONG written_ = 0;
  bool header_written_ = false;
  COleDateTime opened_;
  ULONGLONG last_token_ms_ = 0;
  bool failed_write_ = false;
};

// --- Diy ---------------------------------------------------------------

class CStateDisconnectedHawoDiy : public CStateDisconnected {
 public:
  int GetTimeout(CComParser*) const override { return kDisconnectedTimeoutMs; }
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedHawoDiy : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kDiyTimeoutMs; }
  CStatePtr HandleToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;

 private:
  int requests_ = 0;
};

class CStateRecordingHawoDiy : public CStateRecordingHawo {
 public:
  CStateRecordingHawoDiy() : CStateRecordingHawo(true, false) {}

  int GetTimeout(CComParser*) const override { return kDiyTimeoutMs; }
  CStatePtr HandleToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;

 private:
  // Requests for data since the sealer last sent a line.
  int requests_ = 0;
};

// Writes the report layout the Diy dialogue needs and logs it.
void SendDiyLayout(CComParser* parser, IUnknown* host);

class CStatesHawo : public CStates {
 public:
  CStatePtr CreateInitialState() override { return kelo::corelib::MakeManagedAs<CState, CStateDisconnectedHawo>(); }
};

class CStatesHawoDiy : public CStates {
 public:
  CStatePtr CreateInitialState() override { return kelo::corelib::MakeManagedAs<CState, CStateDisconnectedHawoDiy>(); }
};

}  // namespace kelo::parsers::hawo
