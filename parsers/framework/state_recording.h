// Recording: a cycle runs. Every token's values go to the cycle; a running
// flag of false, a closing marker, a host request or silence for the
// time-out ends it. The Generic state also collects the dates and times the
// device prints into the cycle's start and end.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "parsers/framework/generic_config.h"
#include "platform/contracts/parser_interfaces.h"
#include "parsers/framework/process.h"
#include "parsers/framework/process_duration.h"
#include "parsers/framework/process_up_time.h"
#include "parsers/framework/state.h"

namespace kelo::parsers {

class CStateRecording : public CStateExt {
 public:
  int GetStateId() const override { return psiRecording; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr HandleToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override { return EndCycle(parser, host); }

  virtual CStatePtr NextState(CComParser* parser, IUnknown* host) = 0;
  virtual bool CreateProcess(CComParser* parser) = 0;
  virtual CProcess* GetProcess() const = 0;
  virtual CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) = 0;
  virtual bool IsCycleComplete() const { return true; }
  virtual void OnCycleEnd(CComParser*, IUnknown*) {}

  // Ends the cycle and answers the successor state.
  CStatePtr EndCycle(CComParser* parser, IUnknown* host);

 protected:
  bool keep_tokens_ = false;
};

class CStateRecordingGeneric : public CStateRecording {
 public:
  explicit CStateRecordingGeneric(CGenericConfig* config);
  ~CStateRecordingGeneric() override;

  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  int GetTimeout(CComParser* parser) const override;
  CStatePtr OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in,
                      VARIANT* out) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

  void WriteDurations();

  static constexpr unsigned kWrittenStart = 1;
  static constexpr unsigned kWrittenEnd = 2;
  static constexpr unsigned kDurationsDone = 4;

 private:
  void ApplyKind(CComParser* parser, IUnknown* host, int kind, const VARIANT& value, CStatePtr& answer);
  void ApplyDateTimeValue(const VARIANT& value, unsigned parts);
  void WriteStartFromMarks();
  void ApplySamplesAndStage(CTokenGeneric* token);

  kelo::corelib::CManagedObjectPtr<CProcessGeneric> cycle_;
  kelo::corelib::CManagedObjectPtr<CGenericConfig> config_;
  CProcessDuration duration_;
  CProcessUpTimeGeneric up_time_;
  unsigned written_ = 0;
  CComVariant result_;
  CMarkerSet markers_;
  int own_timeout_ = -1;
};

}  // namespace kelo::parsers
