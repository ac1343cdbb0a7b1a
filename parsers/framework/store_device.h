// CStoreDevice: the writer over a device section, the root of what a parser
// reads and writes of a device: its information section with the link
// state, its "Parser" sub-storage. The section writers of a record hang off
// the same class.
#pragma once

#include "corelib/kelo_storage.h"
#include "corelib/managed_object.h"

class CGenericConfig;

class CStoreDevice : public CKeloStorage {
 public:
  CStoreDevice() = default;
  ~CStoreDevice() override = default;

  CStoreDevice& operator=(IDispatch* storage) {
    CKeloStorage::operator=(storage);
    return *this;
  }

  // The device-information section, empty when missing.
  CKeloStorage GetDeviceInformation() const;
  // UnitLinkState; 6 when the section or the property is missing.
  ULONG GetLinkState() const;
  // Writes value over a current 3, 4 or 5 only.
  bool SetLinkState(ULONG value) const;
  // Property 21 in seconds; -1 when missing.
  LONG GetDeviceWaitTime() const;
  // Property 12; -1 when missing.
  LONG GetLastCycleNumber() const;
  // Property 4 of the "Parser" sub-storage; 0 when missing.
  ULONG GetParserFlags() const;
};

class CStoreDeviceGeneric : public CStoreDevice {
 public:
  explicit CStoreDeviceGeneric(CGenericConfig* config);
  ~CStoreDeviceGeneric() override;

  CGenericConfig* GetConfig() const { return m_config.Get(); }

 private:
  CManagedObjectPtr<CGenericConfig> m_config;
};
