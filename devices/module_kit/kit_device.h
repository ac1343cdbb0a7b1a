// CKitDevice: a model of a device module written from its ModelSpec row:
// its identity, the maker's information properties, the display and chart,
// the transports and parser offered, its sensors, evaluation and A0 or F0
// value, and the connection defaults that replace the framework's. A
// family with a real hook derives from it and overrides that hook only.
//
// The row outlives the object (rows are constant data of the module).
#pragma once

#include "devices/framework/device_base.h"
#include "devices/module_kit/model_rows.h"

namespace kelo::devices::kit {

class CKitDevice : public CDeviceBase {
 public:
  explicit CKitDevice(const ModelSpec& model);

  const ModelSpec& Model() const { return model_; }
  const FamilySpec& Family() const { return *model_.family; }
  const MakerSpec& Maker() const { return *model_.family->maker; }
  // The sensors the model writes: its own set, else its family's.
  const SensorSet& Sensors() const { return model_.sensors != nullptr ? *model_.sensors : Family().sensors; }

  bool HasModelType() override { return true; }
  bool DescribeModelType(const kelo::corelib::CKeloProperty& property) override;
  void DescribeInformation(InfoDescription& description) override;

  void DescribeDisplay(DisplayDescription& description) override;

  bool GetSerialClsid(GUID& clsid) override;
  bool GetSocketClsid(GUID& clsid) override;
  bool GetFileClsid(GUID& clsid) override;
  bool GetDotClsid(GUID& clsid) override;
  bool GetFtpClientClsid(GUID& clsid) override;
  bool GetParserClsid(GUID& clsid) override;
  bool GetDeviceClsid(GUID& clsid) override;

  HRESULT WriteSensors(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT WriteEvaluations(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT WriteCalculatedValues(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;

 protected:
  // The key of the sensor the evaluation or calculated value reads.
  const char16_t* SensorKey() const { return model_.sensor_key; }

 private:
  bool Offers(ULONG transport, const char* text, GUID& clsid) const;

  const ModelSpec& model_;
};

}  // namespace kelo::devices::kit
