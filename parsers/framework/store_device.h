// CStoreDevice: the writer over a device section, in a record and in the
// device's own storage. It owns one writer per section, made on first use
// through its slots and kept while it lives; each accessor answers that
// writer with its storage opened (by class) or, for the sections a parser
// creates, made. Every section writer counts its failed writes into the
// device writer's tally. CStoreDeviceGeneric answers the slots from the
// configuration.
#pragma once

#include <memory>

#include "platform/corelib/system/managed_object.h"
#include "record_format/section_table.h"
#include "parsers/framework/store_accessories.h"
#include "parsers/framework/store_calculated_values.h"
#include "parsers/framework/store_counters.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/framework/store_lines.h"
#include "parsers/framework/store_process_data.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/framework/store_stages.h"
#include "parsers/framework/store_stream_data.h"
#include "parsers/framework/write_tally.h"

namespace kelo::parsers {

class CGenericConfig;

class CStoreDevice : public kelo::corelib::CKeloStorage {
 public:
  CStoreDevice() = default;
  ~CStoreDevice() override;
  CStoreDevice(const CStoreDevice&) = delete;
  CStoreDevice& operator=(const CStoreDevice&) = delete;

  CStoreDevice& operator=(IDispatch* storage) {
    kelo::corelib::CKeloStorage::operator=(storage);
    return *this;
  }
  void Attach(const kelo::corelib::CKeloStorage& storage) { kelo::corelib::CKeloStorage::operator=(storage); }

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

  // The failed writes into this device section and its sections.
  const CWriteTally& GetTally() const { return tally_; }

 private:
  // Where a section is found (its class) and, for one a parser creates,
  // the name it is made under.
  struct Place {
    LPCSTR class_id;
    LPCSTR name;
  };
  // A section the parser only opens, by its class.
  static Place FoundBy(kelo::record_format::Section section);
  // A section the parser makes under its name when it is missing.
  static Place MadeAs(kelo::record_format::Section section);
  // Opens (or, with create and a name, makes) the section of the writer.
  template <class W>
  W* Open(std::unique_ptr<W>& holder, bool made, Place place, bool create, bool* created = nullptr);

  // Outlives every section writer (declared first, destroyed last).
  CWriteTally tally_;
  // Deleted in reverse order of this list.
  std::unique_ptr<CStoreDeviceInformation> information_;
  std::unique_ptr<CStoreDeviceConnection> connection_;
  std::unique_ptr<CStoreSensors> sensors_;
  std::unique_ptr<CStoreProcessData> process_data_;
  std::unique_ptr<CStoreStreamData> stream_data_;
  std::unique_ptr<CStoreStages> stages_;
  std::unique_ptr<CStoreStatistics> statistics_;
  std::unique_ptr<CStoreCalculatedValues> calculated_values_;
  std::unique_ptr<CStoreCounters> counters_;
  std::unique_ptr<CStoreAccessories> accessories_;
  std::unique_ptr<CStoreLoads> loads_;
  std::unique_ptr<CStoreLines> lines_;
  bool sensors_initialised_ = false;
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

  CGenericConfig* GetConfig() const { return config_.Get(); }

 private:
  int Sections() const;
  kelo::corelib::CManagedObjectPtr<CGenericConfig> config_;
};

}  // namespace kelo::parsers
