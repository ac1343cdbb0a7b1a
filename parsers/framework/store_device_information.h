// CStoreDeviceInformation: the writer of the device-information section,
// in the record and in the device's own storage: link state, device id,
// cycle counter, circuit id, message text. The Generic writer asks the
// configuration which of the optional properties the device has.
#pragma once

#include "corelib/system/managed_object.h"
#include "parsers/framework/store_section.h"

class CGenericConfig;

class CStoreDeviceInformation : public CStoreSection {
 public:
  ~CStoreDeviceInformation() override = default;

  virtual bool HasDeviceId() const { return true; }
  virtual bool HasCycleCounter() const { return false; }
  virtual bool HasCircuitId() const { return false; }
  virtual bool DescribeProperty4(const CKeloProperty& property) const;
  virtual bool DescribeProperty5(const CKeloProperty& property) const;
  virtual bool DescribeProperty6(const CKeloProperty& property) const;

  // 6 when the section or the property is missing.
  ULONG GetUnitLinkState() const;
  bool SetUnitLinkState(ULONG state) const;
  CString GetText10() const;
  bool SetText10(const char* text) const;
  // -1 when missing.
  LONG GetValue12() const;
  bool SetValue12(ULONG value) const;
  bool SetValue12FromText(const char* text) const;
  bool SetText14(const char* text) const;
  LONG GetProperty15() const;
  LONG GetValue21() const;
  bool SetText22(const char* text) const;
};

class CStoreDeviceInformationGeneric : public CStoreDeviceInformation {
 public:
  explicit CStoreDeviceInformationGeneric(CGenericConfig* config);
  ~CStoreDeviceInformationGeneric() override;

  bool HasDeviceId() const override;
  bool HasCycleCounter() const override;

 private:
  CManagedObjectPtr<CGenericConfig> m_config;
};
