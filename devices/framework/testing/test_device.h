// The device module of the tests: two models on the device base and the
// module's COM class, created in the test program itself.
#pragma once

#include <span>

#include "devices/framework/com_device_base.h"
#include "devices/framework/describe.h"
#include "devices/framework/device_base.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/testing/test_plugins.h"

inline constexpr CLSID CLSID_DeviceTest = {0x5D0B8C41, 0x2E7A, 0x4F4B, {0x9C, 0x21, 0x7A, 0x10, 0x3E, 0x55, 0x61, 0x10}};
inline constexpr const char* kModelMinimal = "{5D0B8C41-2E7A-4F4B-9C21-7A103E556111}";
inline constexpr const char* kModelFull = "{5D0B8C41-2E7A-4F4B-9C21-7A103E556112}";
inline constexpr const char* kModelHidden = "{5D0B8C41-2E7A-4F4B-9C21-7A103E556113}";

struct IDeviceTest : kelo::devices::IDevice3 {
  KELO_IID(0x5D0B8C41, 0x2E7A, 0x4F4B, 0x9C, 0x21, 0x7A, 0x10, 0x3E, 0x55, 0x61, 0x20);
  using Base = kelo::devices::IDevice3;
};

// A model that gives only what a model must: its id, parser, module and
// one transport.
class CTestModelMinimal : public kelo::devices::CDeviceBase {
 public:
  bool HasModelType() override { return true; }
  bool DescribeModelType(const kelo::corelib::CKeloProperty& property) override {
    return property.SetValueString(ModelId(), false, true);
  }
  bool GetParserClsid(GUID& clsid) override { return kelo::devices::ParseGuidText(kTestParserText, clsid); }
  bool GetDeviceClsid(GUID& clsid) override {
    clsid = CLSID_DeviceTest;
    return true;
  }
  bool GetFileClsid(GUID& clsid) override { return kelo::devices::ParseGuidText(kTestTransportText, clsid); }
  // No trace transport exists in the build.
  bool GetTraceClsid(GUID&) override { return false; }
  // Marks the copy, so a test sees that the model had it.
  HRESULT PrepareRecordDevice(const kelo::corelib::CKeloStorage& copy) override {
    copy.CreateProperty(kPropPrepared).SetValueString("prepared", false, true);
    return S_OK;
  }
  static constexpr ULONG kPropPrepared = 99;

 protected:
  virtual const char* ModelId() const { return kModelMinimal; }
};

// A model with every section the base can write, a device name, a status,
// a message, and an evaluation of each kind of channel.
class CTestModelFull : public CTestModelMinimal {
 public:
  CTestModelFull() {
    n_release_fields_ = 31;
    n_category_ = 2;
    n_features_ = kFeatureMessage;
  }
  void DescribeInformation(InfoDescription& description) override {
    CTestModelMinimal::DescribeInformation(description);
    description.Show(Info::kDeviceName);
    description.Show(Info::kDeviceKind);
    description.Show(Info::kAlarm);
  }
  void DescribeDisplay(DisplayDescription& description) override {
    description.section = true;
    description.chart = true;
    description.Show(DisplayPart::kCaption);
    description.Show(DisplayPart::kChartBack);
    description.Show(DisplayPart::kChartFore);
    description.Show(DisplayPart::kChartGrid);
  }
  HRESULT WriteEvaluations(const kelo::corelib::CKeloStorage& storage) override;

 protected:
  const char* ModelId() const override { return kModelFull; }
};

class CTestModelHidden : public CTestModelMinimal {
 protected:
  const char* ModelId() const override { return kModelHidden; }
};

// The step below hides the interface's Control on purpose, as the class
// template explains.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
class CComDeviceTest : public kelo::devices::CComDeviceBase<CComDeviceTest, IDeviceTest> {
 public:
  std::span<const kelo::devices::DeviceModelEntry> GetModelTable() override;
  // Hands the input back with the hint 7, so that a test sees the module's
  // own step reached; any other hint is the framework's answer.
  HRESULT Control(const VARIANT& hint, const VARIANT& in, VARIANT* out) override {
    if (hint.vt != VT_I4 || hint.lVal != 7) return kelo::devices::CComDevice::Control(hint, in, out);
    return out ? VariantCopy(out, &in) : E_INVALIDARG;
  }
};
#pragma GCC diagnostic pop
