// The Tuttnauer models as stored devices show them: golden dumps of the
// catalogue and of every model's new device, the connection defaults of
// each family, the updates of older storages, and bad input.
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/framework/describe.h"
#include "devices/module_kit/ds_da_washer.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/tuttnauer/tests/tuttnauer_fixture.h"
#include "devices/tuttnauer/tuttnauer_ids.h"
#include "devices/tuttnauer/tuttnauer_models.h"

using kelo::devices::CDeviceBase;

using kelo::store::CKeloStoreDevice;

using kelo::devices::tuttnauer::CComDeviceTuttnauerGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::devices::kit::testing::DumpDevice;
using kelo::record_format::Section;
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/tuttnauer/tests/golden/";

constexpr const char* kNova = "{9072DEC8-F645-4F26-881E-6F97FE7E0F44}";
constexpr const char* kElara11 = "{FE91BB8F-C567-41F4-AADF-E6748D7AC665}";
constexpr const char* kPcsEl = "{14001B0F-C7A6-41C8-B99E-67DAC27D0491}";
constexpr const char* kByteBus = "{D1DA4184-D0A4-4BD5-9A74-45FB3C2DCDC5}";
constexpr const char* kLavaDrs = "{E90B1C99-0584-4678-BFA6-3492F391A01C}";
constexpr const char* kLavaDs = "{AA276960-3633-45D3-9D26-872DB47C7EF1}";
constexpr const char* kTivaText = "{164ACB5E-FE84-4E40-BBEE-C11855D4A2C8}";
constexpr const char* kEdge = "{8366CCB2-5C5C-4890-926B-202564FB8173}";
constexpr const char* kLab = "{3B32EF42-48D2-447F-AA56-0D38F0A61A88}";

class TuttnauerModels : public TuttnauerFixture {};

TEST_F(TuttnauerModels, CatalogueListsEveryModelInTableOrder) {
  EXPECT_EQ(std::string(kelo::devices::tuttnauer::Models()[0].id), kNova);
  EXPECT_EQ(kelo::devices::tuttnauer::Models().size(), 16u);
  std::string difference =
      CompareWithGolden(CatalogueDump(kelo::devices::tuttnauer::Models()), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

TEST_F(TuttnauerModels, EveryModelConstructsItsGoldenDevice) {
  std::string dump = ConstructDump(kelo::devices::tuttnauer::Models(), kelo::devices::kClsidSerial);
  std::string difference = CompareWithGolden(dump, kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// The CAT models report under keys of their own; the evaluation follows.
TEST_F(TuttnauerModels, TheElara11ReadsItsEvaluationFromSensor06) {
  CKeloStorage device = Construct(kElara11);
  CKeloStorage evaluation = Section(device, Section::Evaluations).GetStorage("Evaluation01");
  EXPECT_EQ(evaluation.GetProperty(4097, sofNoCreate).Build(), "Sensor06");
  EXPECT_TRUE(Section(device, Section::Sensors).GetStorage("Sensor04").IsValid());
}

TEST_F(TuttnauerModels, SerialDefaultsOfTheFamilies) {
  struct Case {
    const char* model;
    ULONG id;
    ULONG value;
    bool read_only_cleared;
  } cases[] = {
      {kLavaDrs, 5, 4, true}, {kLavaDs, 5, 4, true}, {kTivaText, 5, 4, true},
      {kNova, 5, 11, false},  {kPcsEl, 5, 8, false},  {kByteBus, 10, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    CKeloStorage device = Construct(c.model, kelo::devices::kClsidSerial);
    CKeloStorage serial =
        device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassSerialParameters);
    ASSERT_TRUE(serial.IsValid());
    CKeloProperty property = serial.GetProperty(c.id, sofNoCreate);
    EXPECT_EQ(property.GetValueULong(), c.value);
    if (c.model == std::string(kByteBus)) {
      EXPECT_EQ(device.GetStorage(kelo::devices::kClassConnection).GetProperty(6, sofNoCreate).Build(),
                kelo::devices::tuttnauer::kProtocolByteBus);
    }
    if (c.read_only_cleared) {
      EXPECT_EQ(property.GetFlags() & spfReadOnly, 0u);
    }
  }
}

// The networked family's socket step, on a connection as the socket
// transport writes it (that transport is not part of this build).
TEST_F(TuttnauerModels, NetworkedModelsTalkHttpOnPort80) {
  CKeloStorage device = list_.CreateUniqueStorage();
  device.SetClass(CKeloStoreDevice::GetClassId());
  CKeloStorage connection = kelo::devices::CreateSection(device, kelo::devices::kNameConnection,
                                                         kelo::devices::kClassConnection);
  connection.CreateProperty(kelo::devices::kPropConnectionTransport).SetValueString(kelo::devices::kClsidSocket, false, true);
  CKeloStorage socket = kelo::devices::CreateSection(connection, kelo::devices::kNameConnectionParameter,
                                                     kelo::devices::kClassSocketParameters);
  socket.CreateProperty(5).SetValueString("8080", false, true);
  socket.CreateProperty(6).SetValueULong(1, false, true);
  std::unique_ptr<CDeviceBase> model = object_->CreateModel(kEdge);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->ApplyConnectionDefaultsToDevice(device), S_OK);
  EXPECT_EQ(socket.GetProperty(5, sofNoCreate).Build(), "80");
  EXPECT_EQ(socket.GetProperty(6, sofNoCreate).GetValueULong(), 3u);
  EXPECT_EQ(connection.GetProperty(6, sofNoCreate).Build(), kelo::devices::tuttnauer::kProtocolHttpEdge);
  EXPECT_EQ(connection.GetProperty(4, sofNoCreate).Build(), "TCP/IP");
}

TEST_F(TuttnauerModels, UpdatesBringOlderStoragesUpToDate) {
  // T-EDGE: an edited colour stays, a missing sensor comes back.
  CKeloStorage edge = Construct(kEdge);
  CKeloStorage sensors = Section(edge, Section::Sensors);
  sensors.GetStorage("Sensor01").GetProperty(16).SetValueULong(0x123456, false, true);
  ASSERT_TRUE(sensors.RemoveStorage("Sensor04"));
  ASSERT_EQ(object_->UpdateStorage(edge.GetDispatch()), S_OK);
  EXPECT_EQ(sensors.GetStorage("Sensor01").GetProperty(16, sofNoCreate).GetValueULong(), 0x123456u);
  EXPECT_EQ(sensors.GetStorage("Sensor04").GetProperty(3, sofNoCreate).GetName(), "Capteur 3");

  // T-LAB: "Sensor02" of an older storage becomes "Sensor03", once.
  CKeloStorage lab = Construct(kLab);
  CKeloStorage lab_sensors = Section(lab, Section::Sensors);
  ASSERT_TRUE(lab_sensors.RenameStorage("Sensor03", "Sensor02"));
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(object_->UpdateStorage(lab.GetDispatch()), S_OK);
    EXPECT_FALSE(lab_sensors.GetStorage("Sensor02").IsValid());
    EXPECT_EQ(lab_sensors.GetStorage("Sensor03").GetProperty(7, sofNoCreate).Build(),
              "{996D3B02-B81E-487A-848E-C61E51BFC2B1}");
  }

  // Lava 50 DRS: a storage without A0 gets it, an edited one keeps it.
  CKeloStorage lava = Construct(kLavaDrs);
  ASSERT_TRUE(lava.RemoveStorage(kelo::record_format::SectionClass(Section::CalculatedValues)));
  ASSERT_EQ(object_->UpdateStorage(lava.GetDispatch()), S_OK);
  CKeloStorage value = Section(lava, Section::CalculatedValues).GetStorage("CalculatedValue01");
  ASSERT_TRUE(value.IsValid());
  EXPECT_DOUBLE_EQ(value.GetProperty(4099, sofNoCreate).GetValueDouble(), 0.5);
  value.GetProperty(4096).SetValueDouble(12, VT_R8, false, true);
  ASSERT_EQ(object_->UpdateStorage(lava.GetDispatch()), S_OK);
  EXPECT_DOUBLE_EQ(value.GetProperty(4096, sofNoCreate).GetValueDouble(), 12);
}

TEST_F(TuttnauerModels, BadInputIsRefused) {
  CKeloStorage device = list_.CreateUniqueStorage();
  CComVariant target(device.GetDispatch());
  CComVariant number(static_cast<LONG>(1));
  EXPECT_EQ(object_->Construct(number, &target), E_INVALIDARG);
  CStringArray strings;
  std::string lower = kNova;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  strings.Add(lower.c_str());
  CComVariant parameters;
  CComSafeArrayExt::FromStringArray(strings, &parameters);
  EXPECT_EQ(object_->Construct(parameters, &target), E_INVALIDARG);
  EXPECT_EQ(object_->UpdateStorage(nullptr), E_INVALIDARG);

  // A storage of a model with no sections at all is brought up without harm.
  CKeloStorage bare = list_.CreateUniqueStorage();
  bare.SetClass(CKeloStoreDevice::GetClassId());
  bare.CreateProperty(kelo::devices::kPropDeviceModelType).SetValueString(kLab, false, true);
  EXPECT_EQ(object_->UpdateStorage(bare.GetDispatch()), S_OK);
  bare.CreateProperty(kelo::devices::kPropDeviceModelType).SetValueString(kLavaDrs, false, true);
  EXPECT_EQ(object_->UpdateStorage(bare.GetDispatch()), S_OK);
}

// The DS/DA parser is no class of this system: the device says so by name.
TEST_F(TuttnauerModels, AModelWhoseParserIsNotInstalledNamesItAndCannotConnect) {
  CKeloStorage device = Construct(kLavaDrs, kelo::devices::kClsidSerial);
  EXPECT_FALSE(device.GetStorage(kelo::devices::kClassParser).IsValid());
  CComPtr<CComDeviceTuttnauerGeneric> object = MakeComObject<CComDeviceTuttnauerGeneric>();
  EXPECT_EQ(object->Create(device.GetDispatch()), E_FAIL);
  EXPECT_EQ(object->Connect(), E_FAIL);
  CString message = Section(device, Section::Information).GetProperty(kelo::devices::kInfoMessage, sofNoCreate).Build();
  EXPECT_NE(std::string(message.GetString()).find(kelo::devices::kit::ds_da::kParser), std::string::npos)
      << message.GetString();
}

}  // namespace
