// CDeviceZared: what every Zared model shares — its information
// properties, the display and chart sections, the default transports, the
// two characteristic lines and the A0 value of a new device, and the
// counters and service notes its maintenance flags call for.
#pragma once

#include "devices/framework/device_base.h"

namespace kelo::store {
class CKeloStoreServiceNote;
class CKeloStoreServiceNotes;
class CKeloStoreCounter;
}

namespace kelo::devices::zared {

class CDeviceZared : public CDeviceBase {
 public:
  // Bits of GetMaintenanceFlags.
  enum Maintenance : ULONG {
    kMaintenance6Months = 0x1,
    kMaintenance12Months = 0x2,
    kMaintenance18Months = 0x4,
    kRevalidation12Months = 0x8,
    kRevalidation18Months = 0x10,
    kCeramicFilter = 0x20,
    kHepa100 = 0x40,
    kHepa500 = 0x80,
    kHepa1000 = 0x100,
    kCoarse100 = 0x200,
    kCoarse200 = 0x400,
    kStainlessPlate = 0x800,
    kSterilizerSet = 0x1000000,
    kHoursAndLoads = 0x2000000,
    kRemainingTimeCounters = 0x10000000,
  };

  CDeviceZared();

  // The model's identity and names, from its row of the model table.
  virtual const char* GetModelTypeId() const = 0;
  virtual UINT GetModelNameId() const = 0;
  virtual UINT GetDeviceNamePrefixId() const = 0;
  virtual CString GetModelName() const;

  // The key of the sensor the A0 value is computed from, or none.
  virtual const char16_t* GetA0SourceSensor() = 0;
  virtual ULONG GetMaintenanceFlags() { return 0; }

  bool HasModelType() override { return true; }
  bool DescribeModelType(const kelo::corelib::CKeloProperty& property) override;
  // Shows what every Zared model shows and describes, without showing
  // them, the device name, type, cycle counter and alarm a family shows.
  void DescribeInformation(InfoDescription& description) override;

  void DescribeDisplay(DisplayDescription& description) override;

  bool GetSerialClsid(GUID& clsid) override;
  bool GetSocketClsid(GUID& clsid) override;
  bool GetDeviceClsid(GUID& clsid) override;

  HRESULT WriteLines(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT WriteCalculatedValues(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT WriteCounters(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT Refresh(const VARIANT& hint, const kelo::corelib::CKeloStorage& storage) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;

  bool WriteCountersByFlags(const kelo::corelib::CKeloStorage& storage, ULONG flags);
  // Adds the notes the flags call for that the device does not have yet.
  bool WriteServiceNotes(const kelo::corelib::CKeloStorage& storage, ULONG flags);

 protected:
  // The family's own steps after a successful update; exceptions are
  // caught by the caller.
  virtual void UpdateExtras(const kelo::corelib::CKeloStorage& storage) {}

  // The A0 value: the steriliser-family variant changes a few attributes.
  struct A0Look {
    ULONG nameUi = 16;
    ULONG heatResistanceUi = 0;
    double tolerance = 1;
    const char16_t* source = nullptr;  // none: GetA0SourceSensor
  };
  HRESULT WriteA0Value(const kelo::corelib::CKeloStorage& storage, const A0Look& look);
};

// Parses a braced class text into clsid; false for anything else.
bool ClsidOf(const char* text, GUID& clsid);

}  // namespace kelo::devices::zared
