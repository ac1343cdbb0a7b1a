// The fixture of a shell module's tests: the kit's module fixture with the
// golden dumps every module on the shell pins, one table over its models:
// the catalogue (described in the table's order, hidden rows left out), and
// a new device of every model on each transport it offers, the trace
// transport included, so that each kind's default patch is pinned; and no
// sensor row that the writer would leave out; and models whose parser is
// not installed, flagged by name.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "devices/framework/describe.h"
#include "devices/framework/device_base.h"
#include "devices/module_kit/kit_device.h"
#include "devices/module_kit/model_rows.h"
#include "devices/module_kit/sensor_rows.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/module_kit/testing/module_fixture.h"

namespace kelo::devices::shell::testing {

// The module's class, noting the models it describes in the order it
// describes them.
template <class TComDevice>
class CDescribeOrder : public TComDevice {
 public:
  HRESULT DescribeModel(const kelo::corelib::CKeloStorage& storage, CDeviceBase* model, HRESULT previous) override {
    if (auto* kit_model = dynamic_cast<kit::CKitDevice*>(model)) described_.emplace_back(kit_model->Model().id);
    return TComDevice::DescribeModel(storage, model, previous);
  }
  const std::vector<std::string>& Described() const { return described_; }

 private:
  std::vector<std::string> described_;
};

template <class TComDevice>
class ShellModuleFixture : public kit::testing::ModuleFixture<TComDevice> {
 protected:
  // Compares every dump with its golden file in `folder`.
  void ExpectGoldenModule(std::span<const kit::ModelSpec> models, const std::string& folder) {
    ExpectSame(this->CatalogueDump(models), folder + "describe_all_models.dump");
    ExpectDescribedInTableOrder(models);
    // Each kind with the class the model offers for it (the trace
    // transport every model offers); a class that is not installed leaves
    // the device without connection, which the dump shows.
    struct Kind {
      bool (CDeviceBase::*offered)(GUID&);
      const char* file;
    };
    constexpr Kind kKinds[] = {{&CDeviceBase::GetSerialClsid, "construct_serial.dump"},
                               {&CDeviceBase::GetSocketClsid, "construct_socket.dump"},
                               {&CDeviceBase::GetFileClsid, "construct_file.dump"},
                               {&CDeviceBase::GetFtpClientClsid, "construct_ftp_client.dump"},
                               {&CDeviceBase::GetTraceClsid, "construct_trace.dump"}};
    for (const Kind& kind : kKinds) {
      std::string dump;
      for (const kit::ModelSpec& model : models) {
        std::unique_ptr<CDeviceBase> object = this->object_->CreateModel(model.id);
        GUID transport{};
        if (!object || !((*object).*kind.offered)(transport)) continue;
        CString text = GuidText(transport);
        dump += "model " + std::string(model.id) + " on " + text.GetString() + "\n" +
                kit::testing::DumpDevice(this->Construct(model.id, text.GetString()));
      }
      if (!dump.empty()) ExpectSame(dump, folder + kind.file);
    }
    for (const kit::ModelSpec& model : models) {
      const kit::SensorSet& sensors = model.sensors != nullptr ? *model.sensors : model.family->sensors;
      EXPECT_TRUE(kit::DroppedRows(sensors).empty()) << model.id;
    }
  }

  // Every model names a parser that this build installs: a device of each
  // is created.
  void ExpectEveryParserInstalled(std::span<const kit::ModelSpec> models) {
    for (const kit::ModelSpec& model : models) {
      SCOPED_TRACE(model.id);
      kelo::corelib::CKeloStorage device = this->Construct(model.id, kClsidTrace);
      CComPtr<TComDevice> object = MakeComObject<TComDevice>();
      EXPECT_EQ(object->Create(device.GetDispatch()), S_OK);
    }
  }

  // Every model names a parser that no component of this build installs:
  // creating a device of each fails, and its message names that parser.
  void ExpectEveryParserMissingAndNamed(std::span<const kit::ModelSpec> models) {
    for (const kit::ModelSpec& model : models) {
      SCOPED_TRACE(model.id);
      kelo::corelib::CKeloStorage device = this->Construct(model.id, kClsidTrace);
      CComPtr<TComDevice> object = MakeComObject<TComDevice>();
      EXPECT_EQ(object->Create(device.GetDispatch()), E_FAIL);
      kelo::corelib::CKeloStorage information = device.GetStorage(record_format::SectionClass(record_format::Section::Information));
      std::string message = information.GetProperty(kInfoMessage, kelo::storage::sofNoCreate).Build().GetString();
      EXPECT_NE(message.find(model.family->parser), std::string::npos) << message;
    }
  }

 private:
  // The offered rows, in the table's order, and no other.
  static void ExpectDescribedInTableOrder(std::span<const kit::ModelSpec> models) {
    std::vector<std::string> offered;
    for (const kit::ModelSpec& model : models) {
      if ((model.flags & DeviceModelEntry::kHidden) == 0) offered.emplace_back(model.id);
    }
    CComPtr<CDescribeOrder<TComDevice>> recorder = MakeComObject<CDescribeOrder<TComDevice>>();
    kelo::corelib::CKeloStorage catalogue = kelo::corelib::CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter);
    EXPECT_EQ(recorder->DescribeModels(catalogue.GetDispatch()), S_OK);
    EXPECT_EQ(recorder->Described(), offered);
  }

  static void ExpectSame(const std::string& actual, const std::string& path) {
    std::string difference = kit::testing::CompareWithGolden(actual, path);
    EXPECT_TRUE(difference.empty()) << path << "\n" << difference;
  }
};

}  // namespace kelo::devices::shell::testing
