// CStoreProcessData: the writer of the record's process-data section
// ("0020.ProcessData"): start, end, duration, stage, title, charge number,
// program, result and fault text, each described on its first write. The
// Generic writer names the properties from the module's string table and
// asks the configuration which optional properties the device has.
#pragma once

#include "platform/atl/coledatetime.h"
#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/store_section.h"

namespace kelo::parsers {

class CGenericConfig;

class CStoreProcessData : public CStoreSection {
 public:
  ~CStoreProcessData() override = default;

  virtual bool HasStart() const { return false; }
  virtual bool HasEnd() const { return false; }
  virtual bool HasDuration() const { return false; }
  virtual bool HasStage() const { return false; }
  virtual bool HasTitle() const { return false; }
  virtual bool HasChargeNumber() const { return false; }
  virtual bool HasProgramName() const { return false; }
  virtual bool HasResult() const { return false; }
  virtual bool HasFaultText() const { return false; }
  virtual bool DescribeStart(const kelo::corelib::CKeloProperty& property) const;
  virtual bool DescribeEnd(const kelo::corelib::CKeloProperty& property) const;
  virtual bool DescribeDuration(const kelo::corelib::CKeloProperty& property) const;
  virtual bool DescribeStage(const kelo::corelib::CKeloProperty& property) const;
  virtual bool DescribeTitle(const kelo::corelib::CKeloProperty& property) const;
  virtual bool DescribeChargeNumber(const kelo::corelib::CKeloProperty& property) const;
  virtual bool DescribeProgramName(const kelo::corelib::CKeloProperty& property) const;
  virtual bool DescribeResult(const kelo::corelib::CKeloProperty& property) const;
  virtual bool DescribeFaultText(const kelo::corelib::CKeloProperty& property) const;

  bool SetStartDateTime(const COleDateTime& date) const;
  bool SetEndDateTime(const COleDateTime& date) const;
  // Not valid when missing.
  COleDateTime GetStartDateTime() const;
  COleDateTime GetEndDateTime() const;
  bool UpdateDuration() const;
  // Days; a negative value when missing.
  double GetDuration() const;
  bool SetStage(ULONG code) const;
  // The code of a stage name: the name learnt last keeps its code, any
  // other name is added before the last entry and gets a new one; -1 when
  // the section has no usable name list.
  LONG LookupStageName(const char* name) const;
  CString GetProgramName() const;
  bool SetProgramName(const char* text, bool append) const;
  bool SetResult(const char* text) const;
  CString GetFaultText() const;
  bool SetFaultText(const char* text, bool append) const;
  bool EnsureTitle() const;
  bool EnsureChargeNumber() const;

 private:
  bool WriteDate(kelo::record_format::DateField field, bool guard, const COleDateTime& date) const;
  // The property by id, described on its first use.
  kelo::corelib::CKeloProperty Prepared(ULONG id) const;
};

class CStoreProcessDataGeneric : public CStoreProcessData {
 public:
  explicit CStoreProcessDataGeneric(CGenericConfig* config);
  ~CStoreProcessDataGeneric() override;

  bool HasStart() const override { return true; }
  bool HasEnd() const override { return true; }
  bool HasDuration() const override { return true; }
  bool HasStage() const override { return true; }
  bool HasTitle() const override { return true; }
  bool HasChargeNumber() const override { return true; }
  bool HasProgramName() const override;
  bool HasResult() const override;
  bool HasFaultText() const override;
  bool DescribeStart(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeEnd(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeDuration(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeStage(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeTitle(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeChargeNumber(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeProgramName(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeResult(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeFaultText(const kelo::corelib::CKeloProperty& property) const override;

 private:
  kelo::corelib::CManagedObjectPtr<CGenericConfig> config_;
};

}  // namespace kelo::parsers
