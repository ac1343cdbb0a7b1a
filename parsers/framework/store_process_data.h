// CStoreProcessData: the writer of the record's process-data section
// ("0020.ProcessData"): start, end, duration, stage, title, charge number,
// program, result and fault text, each described on its first write. The
// Generic writer names the properties from the module's string table and
// asks the configuration which optional properties the device has.
#pragma once

#include <string>

#include "platform/atl/coledatetime.h"
#include "corelib/system/managed_object.h"
#include "parsers/framework/store_section.h"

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
  virtual bool DescribeProperty10(const CKeloProperty& property) const;  // start
  virtual bool DescribeProperty11(const CKeloProperty& property) const;  // end
  virtual bool DescribeProperty12(const CKeloProperty& property) const;  // duration
  virtual bool DescribeProperty13(const CKeloProperty& property) const;  // stage
  virtual bool DescribeProperty14(const CKeloProperty& property) const;  // title
  virtual bool DescribeProperty15(const CKeloProperty& property) const;  // charge number
  virtual bool DescribeProperty16(const CKeloProperty& property) const;  // program
  virtual bool DescribeProperty17(const CKeloProperty& property) const;  // result
  virtual bool DescribeProperty18(const CKeloProperty& property) const;  // fault text

  bool SetStartDateTime(const COleDateTime& date) const;
  bool SetEndDateTime(const COleDateTime& date) const;
  // Invalid when missing.
  COleDateTime GetStartDateTime() const;
  COleDateTime GetEndDateTime() const;
  bool UpdateDuration() const;
  // Days; a negative value when missing.
  double GetDuration() const;
  bool SetValue7(ULONG stage) const;
  // The code of a stage name, added to the names when new; -1 when the
  // section has no usable name list.
  LONG LookupStageName(const char* name) const;
  CString GetProgramName() const;
  bool SetProgramName(const char* text, bool append) const;
  bool SetText10(const char* text) const;
  CString GetText11() const;
  bool SetText11(const char* text, bool append) const;
  bool EnsureTitle() const;
  bool EnsureChargeNumber() const;

 private:
  bool WriteDate(ULONG id, bool guard, bool end, const COleDateTime& date) const;
  CKeloProperty Prepared(ULONG id) const;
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
  bool DescribeProperty10(const CKeloProperty& property) const override;
  bool DescribeProperty11(const CKeloProperty& property) const override;
  bool DescribeProperty12(const CKeloProperty& property) const override;
  bool DescribeProperty13(const CKeloProperty& property) const override;
  bool DescribeProperty14(const CKeloProperty& property) const override;
  bool DescribeProperty15(const CKeloProperty& property) const override;
  bool DescribeProperty16(const CKeloProperty& property) const override;
  bool DescribeProperty17(const CKeloProperty& property) const override;
  bool DescribeProperty18(const CKeloProperty& property) const override;

 private:
  CManagedObjectPtr<CGenericConfig> m_config;
};

// A string-table id as a text argument of the storage wrappers.
inline LPCSTR StringId(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
