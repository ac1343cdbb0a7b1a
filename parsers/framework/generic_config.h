// CGenericConfig: everything in which one device differs from another while
// the framework code stays the same: time-outs, record sections, date and
// sample handling, state objects. Vendors derive from CGenericConfigExt and
// override settings by key.
#pragma once

#include <map>
#include <memory>

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {
class CKeloStorage;
}  // namespace kelo::corelib

namespace kelo::parsers {

class CComParser;
class CProcess;
class CState;
class CStoreDevice;
class CStoreSensors;
class CStoreCalculatedValues;

namespace text_table {
class CTextColumns;
class CRecordIndicator;
class CRecordLimits;
}  // namespace text_table

enum GenericConfigSetting : int {
  gcsDisconnectedTimeout = 0,
  gcsConnectedTimeout = 1,
  gcsRecordingTimeout = 2,
  gcsDateTimeHandling = 3,
  gcsInitialStage = 4,
  gcsOptionalProperties = 5,
  gcsRecordSections = 6,
  gcsSampling = 7,
  gcsExtraSections = 8,
  gcsRequestHandling = 9,
  gcsStageHandling = 10,
  gcsStageFlags = 11,
  gcsSampleInterval = 12,
  gcsSensorsTimeMode = 13,
  gcsRecordingFlags = 14,
};

inline constexpr int kGenericConfigSettingCount = 15;

// The default of every key, in key order.
inline constexpr int kGenericConfigDefaults[kGenericConfigSettingCount] = {
    -1, 30000, 60000, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// The default of a key; 0 for an unknown key.
constexpr int GenericConfigDefault(int key) {
  return key >= 0 && key < kGenericConfigSettingCount ? kGenericConfigDefaults[key] : 0;
}

// Bits of the keys as the framework reads them.
inline constexpr int kRequestEndsCycle = 1;         // key 9 bit 0
inline constexpr int kRecordingIgnoresNopLines = 1; // key 14 bit 0

class CGenericConfig : public kelo::corelib::CManagedObject {
 public:
  explicit CGenericConfig(CComParser* parser = nullptr) : parser_(parser) {}

  // Keys 0-4.
  virtual int GetDisconnectedTimeout() const { return GenericConfigDefault(gcsDisconnectedTimeout); }
  virtual int GetConnectedTimeout() const { return GenericConfigDefault(gcsConnectedTimeout); }
  virtual int GetRecordingTimeout() const { return GenericConfigDefault(gcsRecordingTimeout); }
  virtual int GetDateTimeHandling() const { return GenericConfigDefault(gcsDateTimeHandling); }
  virtual int GetInitialStage() const { return GenericConfigDefault(gcsInitialStage); }

  // Puts a new store device over this configuration into an empty holder.
  virtual bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder);
  virtual bool WriteProperty(const kelo::corelib::CKeloStorage& section, ULONG id, const VARIANT& value);
  // Applies one parameter value (kind 22) to the device or the running cycle.
  virtual bool ApplyParameters(const VARIANT& parameters, CProcess* cycle);

  virtual int GetOptionalProperties() const { return GenericConfigDefault(gcsOptionalProperties); }
  virtual UINT GetStateNamesStringId() const = 0;
  virtual int GetRecordSections() const { return GenericConfigDefault(gcsRecordSections); }
  virtual int GetSampling() const { return GenericConfigDefault(gcsSampling); }
  virtual bool RegisterSensors(CStoreSensors* /*sensors*/) { return false; }
  virtual bool RegisterCalculatedValues(CStoreCalculatedValues* /*values*/) { return false; }
  virtual int GetExtraSections() const { return GenericConfigDefault(gcsExtraSections); }
  virtual int GetRequestHandling() const { return GenericConfigDefault(gcsRequestHandling); }

  // Any key; the base answers 0 for every key.
  virtual int GetSetting(int /*key*/) const { return 0; }

  // State factories: each answers a new state held by its pointer; an
  // empty pointer makes the asking state use the Generic default.
  virtual kelo::corelib::CManagedObjectPtr<CState> CreateDisconnectedState();
  virtual kelo::corelib::CManagedObjectPtr<CState> CreateConnectedState();
  virtual kelo::corelib::CManagedObjectPtr<CState> CreateRecordingState();

  // What a sealing recording state lays out and checks, asked in this order
  // when its recording starts; the objects are the state's, filled here and
  // not kept. The base defines nothing.
  virtual void DefineTextColumns(kelo::parsers::text_table::CTextColumns* /*columns*/) {}
  virtual void DefineRecordIndicator(kelo::parsers::text_table::CRecordIndicator* /*indicator*/) {}
  virtual void DefineRecordLimits(kelo::parsers::text_table::CRecordLimits* /*limits*/) {}

  virtual void Hook1(void* /*argument*/) {}
  virtual void Hook2(void* /*argument*/) {}
  virtual void Hook3(void* /*argument*/) {}

  virtual int GetSampleInterval() const { return GenericConfigDefault(gcsSampleInterval); }
  virtual int GetSensorsTimeMode() const { return GenericConfigDefault(gcsSensorsTimeMode); }
  virtual int GetRecordingFlags() const { return GenericConfigDefault(gcsRecordingFlags); }

  CComParser* GetParser() const { return parser_; }

 private:
  CComParser* parser_;
};

class CGenericConfigExt : public CGenericConfig {
 public:
  using CGenericConfig::CGenericConfig;

  int GetDisconnectedTimeout() const override { return GetSetting(gcsDisconnectedTimeout); }
  int GetConnectedTimeout() const override { return GetSetting(gcsConnectedTimeout); }
  int GetRecordingTimeout() const override { return GetSetting(gcsRecordingTimeout); }
  int GetDateTimeHandling() const override { return GetSetting(gcsDateTimeHandling); }
  int GetInitialStage() const override { return GetSetting(gcsInitialStage); }
  int GetOptionalProperties() const override { return GetSetting(gcsOptionalProperties); }
  int GetRecordSections() const override { return GetSetting(gcsRecordSections); }
  int GetSampling() const override { return GetSetting(gcsSampling); }
  int GetExtraSections() const override { return GetSetting(gcsExtraSections); }
  int GetRequestHandling() const override { return GetSetting(gcsRequestHandling); }
  int GetSampleInterval() const override { return GetSetting(gcsSampleInterval); }
  int GetSensorsTimeMode() const override { return GetSetting(gcsSensorsTimeMode); }
  int GetRecordingFlags() const override { return GetSetting(gcsRecordingFlags); }

  // The override when the key has one, else the key's default.
  int GetSetting(int key) const override;
  void SetValue(int key, int value) { overrides_[key] = value; }

 private:
  std::map<int, int> overrides_;
};

}  // namespace kelo::parsers
