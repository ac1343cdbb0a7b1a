// CProcess: one cycle as the parser records it, from the moment the
// recording state decides that a run has begun until it ends. It asks the
// host for a record storage, owns the record writer for it and turns what
// the tokens report into writes of the record's sections; at the end it
// closes the record (end time, duration, final stage, program run time,
// counters, link state, commit). CProcessExt adds the succeeded flag and the
// counters; CProcessGeneric takes its answers from the configuration.
#pragma once

#include <memory>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/stage_markers.h"
#include "parsers/framework/store_record.h"

namespace kelo::parsers {

class CComParser;
class CGenericConfig;
class CSensorsValueMap;

class CProcess : public kelo::corelib::CManagedObject {
 public:
  // Bits of the flags (configuration key 3).
  static constexpr unsigned kDatesFromMarks = 1;
  static constexpr unsigned kEndFromMarks = 4;
  // Flags of SetStageEx.
  static constexpr unsigned kStageKeepProperty = 1;
  static constexpr unsigned kStageNoEntry = 2;
  static constexpr unsigned kStageEntryBefore = 4;
  static constexpr unsigned kStageInclusive = 8;

  // Where a new stage's samples begin. After the newest sample when the
  // stage change comes before the readings of its stage (a stage line of
  // its own, a packet that names its stage ahead of its readings): every
  // sample so far belongs to the stage that ends. With the newest sample
  // when the readings just added came on the line that names their stage:
  // that sample opens the new stage.
  enum class StageStart { kAfterNewestSample, kWithNewestSample };

  explicit CProcess(CComParser* parser) : parser_(parser) {}
  ~CProcess() override;

  virtual bool Start();
  // Closes the record. A record into which a write failed is closed as a
  // cancelled cycle, whatever the device reported, and stays out of the
  // program run times: it must not read as a complete documentation. False
  // when a write or the commit failed; the record's storage tells its
  // clients either way (record_written.h).
  virtual bool End(bool succeeded, bool recordStageChange);
  virtual bool AddLine(const VARIANT& text, bool newLine);
  virtual bool AddLine(const char* text, bool newLine);
  virtual bool SetLinkState(ULONG state);
  virtual bool SetStage(const VARIANT& code, bool recordStageChange);
  virtual bool SetStage(ULONG code, bool recordStageChange);
  virtual bool SetProgramName(const VARIANT& text, bool append);
  virtual bool SetProgramName(const char* text, bool append);
  virtual bool SetResult(const VARIANT& text);
  virtual bool SetResult(const char* text);
  virtual bool SetFaultText(const VARIANT& text, bool append);
  virtual bool SetFaultText(const char* text, bool append);
  virtual bool SetStageByName(const VARIANT& name, bool recordStageChange);
  virtual bool SetStageByName(const char* name, bool recordStageChange);
  // A stage change: an entry in the stages section at the newest sample
  // and, for the stage that ends, the lowest and highest value of every
  // sensor and its duration in the statistics section. Which samples the
  // ending stage had depends on how the device reports: see StageStart.
  virtual bool OnStageChange(ULONG code, StageStart start);
  bool OnStageChange(ULONG code) { return OnStageChange(code, StageStart::kAfterNewestSample); }
  // The stage change, then the stage property.
  bool SetStage(const VARIANT& code, StageStart start);
  bool SetStage(ULONG code, StageStart start);
  bool SetStageByName(const VARIANT& name, StageStart start);
  virtual ULONG GetStage() const { return stage_; }
  virtual bool SetStageEx(const VARIANT& codeOrName, unsigned flags);
  virtual bool SetStageEx(ULONG code, unsigned flags);
  virtual bool SetCycleCounter(const VARIANT& value);
  virtual bool SetCycleCounter(const char* text);
  virtual bool SetCycleCounter(ULONG value);
  virtual bool SetDeviceId(const VARIANT& value);
  virtual bool SetDeviceId(const char* text);
  virtual bool SetCircuitId(const VARIANT& value, bool alsoDevice);
  virtual bool SetCircuitId(const char* text, bool alsoDevice);
  virtual bool CreateRecordWriter() = 0;
  virtual ULONG GetLinkState() const;
  virtual ULONG GetInitialStage() const = 0;
  virtual ULONG GetCancelledStage() const = 0;
  virtual ULONG GetCompletedStage() const = 0;
  virtual ULONG GetSampleInterval() const { return 0; }
  virtual ULONG GetSensorsTimeMode() const { return 0; }
  virtual void OnEnd() {}

  bool SetStartDateTime(const VARIANT& value);
  bool SetEndDateTime(const VARIANT& value);
  COleDateTime GetStartDateTime();
  double GetDuration();
  CString GetProgramName();
  CString GetFaultText();
  // The record's cycle counter (the device's without a record); -1 when
  // missing.
  LONG GetCycleCounter();
  double GetSensorValue(const char* key);
  ULONGLONG GetElapsed();
  bool AddStageMarker(ULONG code, ULONGLONG time);
  bool MarkStage(ULONG code) { return AddStageMarker(code, GetElapsed()); }
  bool AddSample(const CSensorsValueMap& values);
  bool AddSampleAt(const CSensorsValueMap& values, ULONG time);
  // False, adding nothing, for an invalid date-time and for a time before
  // the start or further from it than the time line holds.
  bool AddSampleAtTime(const CSensorsValueMap& values, const COleDateTime& time, const COleDateTime& start);
  bool SetCalculatedValue(const char* name, bool enabled);
  bool SetCalculatedValueV(const VARIANT& name, bool enabled);
  bool SetLineEnabled(const VARIANT& name, bool shown);
  bool DeleteSensor(const VARIANT& names);
  bool UpdateProgramDuration();

  bool IsRecording() const { return record_ && record_->IsValid(); }
  // The record storage; an empty storage while idle.
  const kelo::corelib::CKeloStorage& GetRecord() const;
  CComParser* GetParser() const { return parser_; }
  ULONGLONG GetStartTimeBase() const { return start_time_base_; }
  CStageMarkers* GetStageMarkers() const { return markers_.Get(); }
  unsigned GetFlags() const { return flags_; }

  // The record's device section writer; null while idle.
  CStoreDevice* GetRecordDevice() const;

 protected:
  CComParser* parser_;
  std::unique_ptr<CStoreRecord> record_;
  ULONG stage_ = 0;
  ULONGLONG start_time_base_ = 0;
  // The current stage's entry index (the newest sample when it began) and
  // its first sample.
  LONG stage_start_index_ = 0;
  LONG stage_first_sample_ = 0;
  unsigned flags_ = 0;
  kelo::corelib::CManagedObjectPtr<CStageMarkers> markers_;

 private:
  bool AddStatistics(CStoreDevice* device, LONG first, LONG last, ULONG code, bool inclusive);
  bool WriteStageProperty(ULONG code);
  CStoreDevice* GetStoreDevice() const;
};

class CProcessExt : public CProcess {
 public:
  CProcessExt(CComParser* parser, bool succeeded) : CProcess(parser), succeeded_(succeeded) {}

  ULONG GetCancelledStage() const override { return 2; }
  ULONG GetCompletedStage() const override { return 1; }
  void OnEnd() override;

  bool SetFlagValue(const VARIANT& value);
  bool GetSucceeded() const { return succeeded_; }
  void SetSucceeded(bool succeeded) { succeeded_ = succeeded; }
  bool SetCounter(const char* name, const VARIANT& value);
  bool HasCounter(const char* name);
  CComVariant GetCounter(const char* name);
  bool SetCounterFromArray(const VARIANT& array);
  bool AddAccessoryFromArray(const VARIANT& array);
  bool AddLoadFromArray(const VARIANT& array);

 private:
  bool succeeded_;
};

class CProcessGeneric : public CProcessExt {
 public:
  CProcessGeneric(CComParser* parser, CGenericConfig* config);
  ~CProcessGeneric() override;

  bool CreateRecordWriter() override;
  ULONG GetInitialStage() const override;
  ULONG GetSampleInterval() const override;
  ULONG GetSensorsTimeMode() const override;
  CGenericConfig* GetConfig() const { return config_.Get(); }

 private:
  kelo::corelib::CManagedObjectPtr<CGenericConfig> config_;
};

}  // namespace kelo::parsers
