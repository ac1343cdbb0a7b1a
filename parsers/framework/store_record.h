// CStoreRecord: the record storage a cycle writes, with the writer of its
// device section (opened by class, never created here). The record's state
// is kept here: whether every write into it was taken.
#pragma once

#include <memory>

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/store_device.h"

namespace kelo::parsers {

class CGenericConfig;

class CStoreRecord : public kelo::corelib::CKeloStorage {
 public:
  CStoreRecord() = default;
  ~CStoreRecord() override = default;
  CStoreRecord(const CStoreRecord&) = delete;
  CStoreRecord& operator=(const CStoreRecord&) = delete;

  void Attach(const kelo::corelib::CKeloStorage& storage) { kelo::corelib::CKeloStorage::operator=(storage); }

  virtual bool CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) = 0;
  // Null when no writer can be made; a writer whose storage stays closed
  // when the record has no device section.
  CStoreDevice* GetDevice();
  // True once the storage refused a write into the record: a sample, a
  // property, a stream or a section is missing from it.
  bool HasFailedWrites() const { return device_ && device_->GetTally().HasFailures(); }

 private:
  std::unique_ptr<CStoreDevice> device_;
};

class CStoreRecordGeneric : public CStoreRecord {
 public:
  explicit CStoreRecordGeneric(CGenericConfig* config);
  ~CStoreRecordGeneric() override;

  bool CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) override;

 private:
  kelo::corelib::CManagedObjectPtr<CGenericConfig> config_;
};

}  // namespace kelo::parsers
