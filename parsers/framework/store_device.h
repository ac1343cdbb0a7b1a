// CStoreDevice: the writer over a device section, in a record and in the
// device's own storage. It owns one writer per section, made on first use
// through its slots and kept while it lives; each accessor answers that
// writer with its storage opened (by class) or, for the sections a parser
// creates, made. CStoreDeviceGeneric answers the slots from the
// configuration.
#pragma once

#include <memory>

#include "corelib/system/managed_object.h"
#include "parsers/framework/store_accessories.h"
#include "parsers/framework/store_calculated_values.h"
#include "parsers/framework/store_counters.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/framework/store_lines.h"
#include "parsers/framework/store_process_data.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/framework/store_stages.h"
#include "parsers/framework/store_stream_data.h"

class CGenericConfig;

class CStoreDevice : public CKeloStorage {
 public:
  CStoreDevice() = default;
  ~CStoreDevice() override;
  CStoreDevice(const CStoreDevice&) = delete;
  CStoreDevice& operator=(const CStoreDevice&) = delete;

  CStoreDevice& operator=(IDispatch* storage) {
    CKeloStorage::operator=(storage);
    return *this;
  }
  void Attach(const CKeloStorage& storage) { CKeloStorage::operator=(storage); }

  virtual bool CreateDeviceInformation(std::unique_ptr<CStoreDeviceInformation>& holder) = 0;
  virtual bool CreateSensors(std::unique_ptr<CStoreSensors>& holder) = 0;
  virtual bool CreateProcessData(std::unique_ptr<CStoreProcessData>& holder) = 0;
  virtual bool CreateStreamData(std::unique_ptr<CStoreStreamData>& holder) = 0;
  virtual bool CreateStages(std::unique_ptr<CStoreStages>& holder) = 0;
  virtual bool CreateStatistics(std::unique_ptr<CStoreStatistics>& holder) = 0;
  virtual bool CreateCalculatedValues(std::unique_ptr<CStoreCalculatedValues>&) { return false; }
  virtual bool CreateCounters(std::unique_ptr<CStoreCounters>& holder);
  virtual bool CreateAccessories(std::unique_ptr<CStoreAccessories>&) { return false; }
  virtual bool CreateLoads(std::unique_ptr<CStoreLoads>&) { return false; }
  virtual bool CreateLines(std::unique_ptr<CStoreLines>&) { return false; }

  CStoreDeviceInformation* GetDeviceInformation();
  CStoreDeviceConnection* GetConnection();
  CStoreSensors* GetSensors();
  CStoreProcessData* GetProcessData(bool create);
  CStoreStreamData* GetStreamData(bool create);
  CStoreStages* GetStages(bool create);
  CStoreStatistics* GetStatistics(bool create);
  CStoreCalculatedValues* GetCalculatedValues(bool create);
  CStoreCounters* GetCounters();
  CStoreAccessories* GetAccessories(bool create);
  CStoreLoads* GetLoads(bool create);
  CStoreLines* GetLines(bool create);

  // The device's own storage, as the parser state engine reads it.
  // UnitLinkState; 6 when the section or the property is missing.
  ULONG GetLinkState();
  // Writes a link state of 3, 4 or 5 over a current 3, 4 or 5 only: the
  // transport owns the other states.
  bool SetLinkState(ULONG value);
  // Property 21 in seconds; 0 when missing.
  LONG GetDeviceWaitTime();
  // Property 12; -1 when missing.
  LONG GetLastCycleNumber();
  // Property 4 of the "Parser" sub-storage; 0 when missing.
  ULONG GetParserFlags() const;

 private:
  // Opens (or, with create and a name, makes) the section of the writer.
  template <class W>
  W* Open(std::unique_ptr<W>& holder, bool made, int section, bool create, bool* created = nullptr);

  // Deleted in reverse order of this list.
  std::unique_ptr<CStoreDeviceInformation> m_information;
  std::unique_ptr<CStoreDeviceConnection> m_connection;
  std::unique_ptr<CStoreSensors> m_sensors;
  std::unique_ptr<CStoreProcessData> m_processData;
  std::unique_ptr<CStoreStreamData> m_streamData;
  std::unique_ptr<CStoreStages> m_stages;
  std::unique_ptr<CStoreStatistics> m_statistics;
  std::unique_ptr<CStoreCalculatedValues> m_calculatedValues;
  std::unique_ptr<CStoreCounters> m_counters;
  std::unique_ptr<CStoreAccessories> m_accessories;
  std::unique_ptr<CStoreLoads> m_loads;
  std::unique_ptr<CStoreLines> m_lines;
  bool m_sensorsInitialised = false;
};

class CStoreDeviceGeneric : public CStoreDevice {
 public:
  explicit CStoreDeviceGeneric(CGenericConfig* config);
  ~CStoreDeviceGeneric() override;

  bool CreateDeviceInformation(std::unique_ptr<CStoreDeviceInformation>& holder) override;
  bool CreateSensors(std::unique_ptr<CStoreSensors>& holder) override;
  bool CreateProcessData(std::unique_ptr<CStoreProcessData>& holder) override;
  bool CreateStreamData(std::unique_ptr<CStoreStreamData>& holder) override;
  bool CreateStages(std::unique_ptr<CStoreStages>& holder) override;
  bool CreateStatistics(std::unique_ptr<CStoreStatistics>& holder) override;
  bool CreateCalculatedValues(std::unique_ptr<CStoreCalculatedValues>& holder) override;
  bool CreateAccessories(std::unique_ptr<CStoreAccessories>& holder) override;
  bool CreateLoads(std::unique_ptr<CStoreLoads>& holder) override;
  bool CreateLines(std::unique_ptr<CStoreLines>& holder) override;

  CGenericConfig* GetConfig() const { return m_config.Get(); }

 private:
  int Sections() const;
  CManagedObjectPtr<CGenericConfig> m_config;
};
