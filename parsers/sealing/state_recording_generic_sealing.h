// CStateRecordingGenericSealing: the recording state of a sealer, whose
// record is a batch: one record collects the seals of a working period,
// each seal a row of a text table in the record's raw text, while the
// values of every seal reach the record as for any cycle.
//
// A vendor configuration selects it in CreateRecordingState; the connected
// state makes a new one for every record, so the seal count starts at 0 and
// the tables are defined once per record, when it starts: the device's
// limits first (its sealing section: seals per record, time of day of the
// end), then the configuration's DefineTextColumns, DefineRecordIndicator
// and DefineRecordLimits.
//
// Each value token (kind -1) goes to the columns, the indicator and the
// limits by key (kinds as "%li", sample names as they are). A token whose
// end-of-row value (kEndOfRowKind) is true completes a seal: the first seal
// writes the indicator block, the header and the rule, every seal its row.
// A limit with kFailureMarksSeal marks the seal "*" and fails the record for
// good; one with kFailureEndsRecord ends the record: after the seal when the
// seal count passes its limit, before the seal when a value violates its
// limit or the end time has passed, the seal then starting the next record.
//
// Runs on the parser's thread, as every state.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/state_recording.h"
#include "parsers/text_table/record_indicator.h"
#include "parsers/text_table/record_limits.h"
#include "parsers/text_table/text_columns.h"

namespace kelo::parsers::sealing {

class CStateRecordingGenericSealing : public CStateRecordingGeneric {
 public:
  explicit CStateRecordingGenericSealing(CGenericConfig* config);

  // A request of VT_I4 1 ends the record; any other is not answered.
  CStatePtr OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in,
                      VARIANT* out) override;
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  // A token that ended the record before it was written is left for the
  // next state, which starts the next record with it.
  CStatePtr HandleToken(CComParser* parser, IUnknown* host, CToken* token) override;
  // Silence ends the record only once its end time has passed; until then
  // the time-out starts over.
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

  ULONG GetSealCount() const { return seal_count_; }
  text_table::CTextColumns* GetColumns() const { return columns_.Get(); }
  text_table::CRecordIndicator* GetIndicator() const { return indicator_.Get(); }
  text_table::CRecordLimits* GetLimits() const { return limits_.Get(); }

 private:
  CProcessExt* Cycle() const;
  void ReadDeviceLimits(CComParser* parser);
  // Checks the end time against now, when the record has one.
  void CheckEndTime();
  bool EndIsDue() const;
  // The token's values into the columns, the indicator and the limits.
  void ApplyToTables(const CTokenGeneric& token);
  // The seal's lines: with the first, the indicator block, header and rule.
  void WriteSeal(CProcessExt* cycle);
  CStatePtr EndRecord(CComParser* parser, IUnknown* host);

  kelo::corelib::CManagedObjectPtr<CGenericConfig> definitions_;
  ULONG seal_count_ = 0;
  kelo::corelib::CManagedObjectPtr<text_table::CTextColumns> columns_;
  kelo::corelib::CManagedObjectPtr<text_table::CRecordIndicator> indicator_;
  kelo::corelib::CManagedObjectPtr<text_table::CRecordLimits> limits_;
  // A seal of the record failed: no later value makes it succeed again.
  bool batch_failed_ = false;
  // The token at hand ended the record before it was written.
  bool token_left_ = false;
};

}  // namespace kelo::parsers::sealing
