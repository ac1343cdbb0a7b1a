// CStoreRecord: the record storage a cycle writes, with the writer of its
// device section (opened by class, never created here).
#pragma once

#include <memory>

#include "corelib/system/managed_object.h"
#include "parsers/framework/store_device.h"

class CGenericConfig;

class CStoreRecord : public CKeloStorage {
 public:
  CStoreRecord() = default;
  ~CStoreRecord() override = default;
  CStoreRecord(const CStoreRecord&) = delete;
  CStoreRecord& operator=(const CStoreRecord&) = delete;

  void Attach(const CKeloStorage& storage) { CKeloStorage::operator=(storage); }

  virtual bool CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) = 0;
  // Null when no writer can be made; a writer whose storage stays closed
  // when the record has no device section.
  CStoreDevice* GetDevice();

 private:
  std::unique_ptr<CStoreDevice> m_device;
};

class CStoreRecordGeneric : public CStoreRecord {
 public:
  explicit CStoreRecordGeneric(CGenericConfig* config);
  ~CStoreRecordGeneric() override;

  bool CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) override;

 private:
  CManagedObjectPtr<CGenericConfig> m_config;
};
