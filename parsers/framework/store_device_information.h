// CStoreDeviceInformation: the writer of the device-information section,
// in the record and in the device's own storage: link state, device id,
// cycle counter, circuit id, message text. The Generic writer asks the
// configuration which of the optional properties the device has.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/store_section.h"

namespace kelo::parsers {

class CGenericConfig;

class CStoreDeviceInformation : public CStoreSection {
 public:
  ~CStoreDeviceInformation() override = default;

  virtual bool HasDeviceId() const { return true; }
  virtual bool HasCycleCounter() const { return false; }
  virtual bool HasCircuitId() const { return false; }
  virtual bool DescribeDeviceId(const kelo::corelib::CKeloProperty& property) const;
  virtual bool DescribeCycleCounter(const kelo::corelib::CKeloProperty& property) const;
  virtual bool DescribeCircuitId(const kelo::corelib::CKeloProperty& property) const;

  // The missing-state value of the record format when the section or the
  // property is missing.
  ULONG GetUnitLinkState() const;
  bool SetUnitLinkState(ULONG state) const;
  CString GetDeviceId() const;
  bool SetDeviceId(const char* text) const;
  // -1 when missing.
  LONG GetCycleCounter() const;
  bool SetCycleCounter(ULONG value) const;
  // Decimal digits, as strtol reads them.
  bool SetCycleCounterFromText(const char* text) const;
  bool SetCircuitId(const char* text) const;
  // 0 when missing.
  LONG GetModelVariant() const;
  // Seconds; 0 when missing.
  LONG GetWaitTime() const;
  // Both true without writing when the text already reads so: the
  // parser's message, and the device message, which tells the user why a
  // device that answers records nothing.
  bool SetMessage(const char* text) const;
  bool SetDeviceMessage(const char* text) const;

 private:
  bool SetText(ULONG id, const char* text) const;
};

class CStoreDeviceInformationGeneric : public CStoreDeviceInformation {
 public:
  explicit CStoreDeviceInformationGeneric(CGenericConfig* config);
  ~CStoreDeviceInformationGeneric() override;

  bool HasDeviceId() const override;
  bool HasCycleCounter() const override;

 private:
  kelo::corelib::CManagedObjectPtr<CGenericConfig> config_;
};

}  // namespace kelo::parsers
