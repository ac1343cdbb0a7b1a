// The fixture of a kit module's tests: a device list in memory and the
// module's COM class created in the test program itself (transports and
// parsers come from the build's registry), with the canonical dumps of
// the module's catalogue and of a new device of every model.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "devices/module_kit/model_rows.h"
#include "devices/module_kit/sensor_rows.h"
#include "platform/com/com_object.h"
#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/module_kit/testing/device_run.h"
#include "parsers/framework/testing/test_host.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

namespace kelo::devices::kit::testing {

template <class TComDevice>
class ModuleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = kelo::corelib::CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter);
    ASSERT_TRUE(list_.SetClass(kelo::record_format::SectionClass(kelo::record_format::Section::Devices)));
    object_ = MakeComObject<TComDevice>();
  }

  // A device of that model written by the module (with the transport when given).
  kelo::corelib::CKeloStorage Construct(const char* model, const char* transport = nullptr) {
    kelo::corelib::CKeloStorage device = list_.CreateUniqueStorage();
    CStringArray strings;
    strings.Add(model);
    if (transport != nullptr) strings.Add(transport);
    CComVariant parameters;
    kelo::corelib::CComSafeArrayExt::FromStringArray(strings, &parameters);
    CComVariant target(device.GetDispatch());
    EXPECT_EQ(object_->Construct(parameters, &target), S_OK) << model;
    return device;
  }

  static kelo::corelib::CKeloStorage Section(const kelo::corelib::CKeloStorage& parent, kelo::record_format::Section section) {
    return parent.GetStorage(kelo::record_format::SectionClass(section));
  }
  static kelo::corelib::CKeloStorage Parameters(const kelo::corelib::CKeloStorage& device, const char* store_class) {
    return device.GetStorage(kClassConnection).GetStorage(store_class);
  }

  // The models the module lists, in the table's order, each as its dump;
  // fails the test when the listing differs from the offered rows.
  std::string CatalogueDump(std::span<const ModelSpec> models) {
    kelo::corelib::CKeloStorage catalogue = kelo::corelib::CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter);
    EXPECT_EQ(object_->DescribeModels(catalogue.GetDispatch()), S_OK);
    // Models that share an id (a maker's variants told apart only when
    // created) each describe a child: their dumps in text order.
    std::map<std::string, std::multiset<std::string>> by_model;
    std::size_t described = 0;
    kelo::corelib::CKeloStorageEnumerator children(catalogue.GetStorageEnumerator());
    for (kelo::corelib::CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext(), ++described)
      by_model[child.GetProperty(kPropDeviceModelType, kelo::storage::sofNoCreate).Build().GetString()].insert(DumpDevice(child));
    std::string dump;
    std::size_t offered = 0;
    for (const ModelSpec& model : models) {
      if (model.flags & DeviceModelEntry::kHidden) continue;
      ++offered;
      std::multiset<std::string>& dumps = by_model[model.id];
      EXPECT_FALSE(dumps.empty()) << model.id;
      if (dumps.empty()) continue;
      dump += "model " + std::string(model.id) + "\n" + *dumps.begin();
      dumps.erase(dumps.begin());
    }
    EXPECT_EQ(described, offered);
    return dump;
  }

  // A new device of every model, hidden ones too, on that transport. A
  // sensor row that the model's table writer leaves out fails the test
  // with its key.
  std::string ConstructDump(std::span<const ModelSpec> models, const char* transport) {
    std::string dump;
    for (const ModelSpec& model : models) {
      kelo::corelib::CKeloStorage device = Construct(model.id, transport);
      dump += "model " + std::string(model.id) + "\n" + DumpDevice(device);
      const SensorSet& sensors = model.sensors != nullptr ? *model.sensors : model.family->sensors;
      EXPECT_EQ(DroppedRows(sensors), std::vector<std::string>{}) << model.id << ": sensor rows left out";
    }
    return dump;
  }

  // Constructing from a number or from the id in other letter case is
  // refused; a storage that holds nothing but the model's id is updated.
  void ExpectBadInputRefused(const char* model) {
    CComVariant target(list_.CreateUniqueStorage().GetDispatch());
    EXPECT_EQ(object_->Construct(CComVariant(static_cast<LONG>(1)), &target), E_INVALIDARG);
    std::string lower = model;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    CStringArray strings;
    strings.Add(lower.c_str());
    CComVariant parameters;
    kelo::corelib::CComSafeArrayExt::FromStringArray(strings, &parameters);
    EXPECT_EQ(object_->Construct(parameters, &target), E_INVALIDARG) << lower;
    kelo::corelib::CKeloStorage bare = list_.CreateUniqueStorage();
    bare.SetClass(kelo::store::CKeloStoreDevice::GetClassId());
    bare.CreateProperty(kPropDeviceModelType).SetValueString(model, false, true);
    EXPECT_EQ(object_->UpdateStorage(bare.GetDispatch()), S_OK) << model;
  }

  // The transports the module offers for the model where it describes it,
  // as their class ids.
  std::set<std::string> OfferedTransports(const char* model) {
    kelo::corelib::CKeloStorage catalogue = kelo::corelib::CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter);
    EXPECT_EQ(object_->DescribeModels(catalogue.GetDispatch()), S_OK);
    std::set<std::string> transports;
    kelo::corelib::CKeloStorageEnumerator models(catalogue.GetStorageEnumerator());
    for (kelo::corelib::CKeloStorage child = models.GetFirst(); child.IsValid(); child = models.GetNext()) {
      if (std::string(child.GetProperty(kPropDeviceModelType, kelo::storage::sofNoCreate).Build().GetString()) != model) continue;
      kelo::corelib::CKeloStorageEnumerator offered(child.GetStorage(kClassConnections).GetStorageEnumerator());
      for (kelo::corelib::CKeloStorage entry = offered.GetFirst(); entry.IsValid(); entry = offered.GetNext()) {
        kelo::corelib::CKeloProperty transport = entry.GetStorage(kClassConnection).GetProperty(kPropConnectionTransport, kelo::storage::sofNoCreate);
        transports.insert(transport.Build().GetString());
      }
    }
    return transports;
  }

  // A device of that model whose parser is not installed cannot be
  // created, and its message names the parser.
  void ExpectMissingParserNamed(const char* model, const char* transport, const char* parser) {
    kelo::corelib::CKeloStorage device = Construct(model, transport);
    CComPtr<TComDevice> object = MakeComObject<TComDevice>();
    EXPECT_EQ(object->Create(device.GetDispatch()), E_FAIL) << model;
    CString message =
        Section(device, kelo::record_format::Section::Information).GetProperty(kInfoMessage, kelo::storage::sofNoCreate).Build();
    EXPECT_NE(std::string(message.GetString()).find(parser), std::string::npos) << message.GetString();
  }

  // Runs the device (on the file transport) with the Edge parser, which is
  // installed, over the Edge printout; answers the model id of the filed
  // record's device copy, empty when no record was filed.
  std::string RunEdgePrintout(const CLSID& module, const kelo::corelib::CKeloStorage& device, const char* folder_name) {
    if (!UseParser(device, kelo::parsers::CLSID_ComParserTuttnauerEdge)) return {};
    kelo::parsers::testing::CTestFolder folder(folder_name);
    std::string printout =
        kelo::parsers::testing::ReadFixture(KELO_SOURCE_DIR "/parsers/tuttnauer_edge/tests/fixtures/edge_cycle.txt");
    RunResult run = RunWithFile(module, device, folder.Path(), "cycle.txt", printout);
    EXPECT_EQ(run.connect, S_OK);
    EXPECT_TRUE(run.consumed);
    if (!run.filed) return {};
    kelo::store::CKeloStoreRecord record(kelo::corelib::CKeloStorage::OpenFile(run.record_path.c_str(), kelo::storage::smfMultiReader));
    kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevice> copy = record.GetDevice();
    if (!copy) return {};
    return copy->GetStorage().GetProperty(kPropDeviceModelType, kelo::storage::sofNoCreate).Build().GetString();
  }

  kelo::corelib::CKeloStorage list_;
  CComPtr<TComDevice> object_;
};

}  // namespace kelo::devices::kit::testing
