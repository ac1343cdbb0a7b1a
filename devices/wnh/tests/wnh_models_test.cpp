// The W&H models as stored devices show them: golden dumps of the
// catalogue and of every model's new device, the serial, file and socket
// defaults, the Teon (+)(3200) update that moves older socket values into
// the protocol parameters, and a Lisa run with its packet parser.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/testing/device_dump.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/wnh/com_device_wnh_generic.h"
#include "parsers/framework/testing/test_host.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_device_connection.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreDeviceConnectionProtocolParameters;
using kelo::store::CKeloStoreRecord;

using kelo::devices::wnh::CComDeviceWhGeneric;

namespace {

using kelo::devices::kit::testing::CompareWithGolden;
using kelo::kGuidText;
using kelo::record_format::Section;
using WnhFixture = kelo::devices::kit::testing::ModuleFixture<CComDeviceWhGeneric>;
using kelo::devices::CLSID_ComDeviceWhGeneric;
using kelo::parsers::CLSID_ComParserZaredXkm;
using kelo::protocols::CLSID_ComProtocolHttpZaredKs;
using kelo::protocols::CLSID_ComProtocolHttpZaredXkm;
using kelo::protocols::CLSID_ComProtocolPollAssistina;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

const std::string kGolden = KELO_SOURCE_DIR "/devices/wnh/tests/golden/";

constexpr const char* kLisaOne = "{77B9B22C-D4FA-4C57-8A08-52570CC1028F}";
constexpr const char* kAssistina = "{BC446435-8D9A-4186-AE71-2798C5B20E0F}";
constexpr const char* kLara = "{29393334-F8A0-45B1-BDC5-DFC973F4F4AC}";
constexpr const char* kKsXmlTeon = "{5B84932C-7011-448F-913F-949A736F6D7B}";
constexpr const char* kXkmTeon = "{C2B00E54-7EF0-41E6-9D03-C765CF0A6663}";

class WnhModels : public WnhFixture {
 protected:
  static std::string Text(const CKeloProperty& property) { return property.Build().GetString(); }
  static CKeloProperty Property(const CKeloStorage& storage, ULONG id) { return storage.GetProperty(id, sofNoCreate); }
  static CKeloStorage ProtocolParameters(const CKeloStorage& device) {
    return device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassProtocolParameters);
  }
};

TEST_F(WnhModels, CatalogueListsEveryModelInTableOrder) {
  ASSERT_EQ(kelo::devices::wnh::Models().size(), 8u);
  std::string difference =
      CompareWithGolden(CatalogueDump(kelo::devices::wnh::Models()), kGolden + "describe_all_models.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

// Each on its first transport: the Lisa models and the Assistina on the
// serial line, the Lisa Remote Plus and Lara on files, the Teons on the
// socket, the Lisa 517 on the serial line.
TEST_F(WnhModels, EveryModelConstructsItsGoldenDevice) {
  std::span<const kelo::devices::kit::ModelSpec> models = kelo::devices::wnh::Models();
  std::string dump = ConstructDump(models.first(3), kelo::devices::kClsidSerial) +
                     ConstructDump(models.subspan(3, 2), kelo::devices::kClsidFile) +
                     ConstructDump(models.subspan(5, 2), kelo::devices::kClsidSocket) +
                     ConstructDump(models.subspan(7), kelo::devices::kClsidSerial);
  std::string difference = CompareWithGolden(dump, kGolden + "construct.dump");
  EXPECT_TRUE(difference.empty()) << difference;
}

TEST_F(WnhModels, TeonsTalkTheirWebInterfaceOnTheirPortAndMode) {
  struct Row {
    const char* model;
    const char* port;
    ULONG mode;
    const char* protocol;
    const char* language;  // of the protocol parameters; null: none written
  } rows[] = {
      {kXkmTeon, "443", 6, kGuidText<CLSID_ComProtocolHttpZaredXkm>.text, "FRA"},
      {kKsXmlTeon, "80", 3, kGuidText<CLSID_ComProtocolHttpZaredKs>.text, nullptr},
  };
  for (const Row& row : rows) {
    CKeloStorage device = Construct(row.model, kelo::devices::kClsidSocket);
    CKeloStorage socket = Parameters(device, kelo::devices::kClassSocketParameters);
    EXPECT_EQ(Text(Property(socket, kelo::devices::kit::kSocketPort)), row.port) << row.model;
    EXPECT_EQ(Property(socket, kelo::devices::kit::kSocketMode).GetValueULong(), row.mode) << row.model;
    EXPECT_EQ(Text(Property(kelo::devices::kit::ConnectionOf(device), 6)), row.protocol) << row.model;
    CKeloProperty language = Property(ProtocolParameters(device), 4);
    if (row.language != nullptr) {
      EXPECT_EQ(Text(language), row.language) << row.model;
    }
  }
}

// The XKM Teon names the Zared XKM parser and writes no Zared family (its
// subtype is 0): the parser takes the device for an XKM one, and its
// section names it.
TEST_F(WnhModels, AnXkmTeonIsCreatedWithTheXkmParser) {
  CKeloStorage device = Construct(kXkmTeon, kelo::devices::kClsidSocket);
  EXPECT_EQ(Property(Section(device, Section::Information), 15).GetValueULong(), 0u);
  CComPtr<CComDeviceWhGeneric> object = MakeComObject<CComDeviceWhGeneric>();
  ASSERT_EQ(object->Create(device.GetDispatch()), S_OK);
  EXPECT_EQ(Text(Property(device.GetStorage(kelo::devices::kClassParser), 3)),
            kGuidText<CLSID_ComParserZaredXkm>.text);
}

TEST_F(WnhModels, AnXkmTeonUpdateMovesTheSocketsModeAndPasswordAndKeepsThePort) {
  CKeloStorage device = Construct(kXkmTeon, kelo::devices::kClsidSocket);
  CKeloStorage socket = Parameters(device, kelo::devices::kClassSocketParameters);
  socket.CreateProperty(12).SetValueString("secret word", false, true);
  socket.CreateProperty(13).SetValueULong(2, false, true);
  socket.CreateProperty(kelo::devices::kit::kSocketPort).SetValueString("8443", false, true);
  socket.CreateProperty(kelo::devices::kit::kSocketMode).SetValueULong(1, false, true);
  Section(device, Section::Information).GetProperty(kelo::devices::kInfoDeviceName, sofNoCreate)
      .SetValueString("WHT - Sterilisation 2", false, true);

  for (int update = 0; update < 2; ++update) {
    ASSERT_EQ(object_->UpdateStorage(device.GetDispatch()), S_OK) << update;
    EXPECT_FALSE(Property(socket, 12).IsValid()) << update;
    EXPECT_FALSE(Property(socket, 13).IsValid()) << update;
    EXPECT_EQ(Text(Property(socket, kelo::devices::kit::kSocketPort)), "8443") << update;
    EXPECT_EQ(Property(socket, kelo::devices::kit::kSocketMode).GetValueULong(), 6u) << update;
    CKeloStoreDeviceConnectionProtocolParameters protocol(ProtocolParameters(device));
    EXPECT_EQ(Property(protocol.GetStorage(), 7).GetValueULong(), 2u) << update;
    EXPECT_EQ(protocol.GetSecret(9).value_or("(unreadable)"), "secret word") << update;
    EXPECT_EQ(Text(Property(protocol.GetStorage(), 9)).find("secret word"), std::string::npos) << update;
    EXPECT_EQ(Text(Section(device, Section::Information).GetProperty(kelo::devices::kInfoDeviceName, sofNoCreate)),
              "WHT - Sterilisation 2")
        << update;
  }
  ExpectBadInputRefused(kXkmTeon);
}

// The table writer of this module knows no percentages and names nine
// positions: a percentage row, or a tenth row, is left out and the test of
// the model's new device says so.
TEST_F(WnhModels, ARowTheTableWriterLeavesOutIsReported) {
  const kelo::devices::kit::ModelSpec& teon = kelo::devices::wnh::Models()[5];
  ASSERT_EQ(std::string(teon.id), kKsXmlTeon);
  const kelo::devices::kit::TableWriterBuild* build = teon.family->sensors.build;
  ASSERT_NE(build, nullptr);
  std::vector<kelo::devices::kit::SensorTableRow> rows;
  for (int i = 1; i <= 10; ++i) {
    static const std::string keys[] = {"Sensor01", "Sensor02", "Sensor03", "Sensor04", "Sensor05",
                                       "Sensor06", "Sensor07", "Sensor08", "Sensor09", "Sensor10"};
    const ULONG kind = i == 2 ? kelo::devices::kit::kPercentage : kelo::devices::kit::kTemperature;
    rows.push_back({keys[i - 1].c_str(), u"{00000000-0000-0000-0000-000000000001}", 0.1, 2220, kind, 0, 0, 130, 0});
  }
  const kelo::devices::kit::SensorSet set = {.table = rows, .build = build};
  kelo::devices::kit::ModelSpec model = teon;
  model.sensors = &set;
  EXPECT_NONFATAL_FAILURE(ConstructDump({&model, 1}, kelo::devices::kClsidSocket), "Sensor02");
  EXPECT_NONFATAL_FAILURE(ConstructDump({&model, 1}, kelo::devices::kClsidSocket), "Sensor10");
}

TEST_F(WnhModels, SerialAndFileModelsGetTheirLineAndFolderDefaults) {
  CKeloStorage assistina = Construct(kAssistina, kelo::devices::kClsidSerial);
  CKeloStorage serial = Parameters(assistina, kelo::devices::kClassSerialParameters);
  EXPECT_EQ(Property(serial, kelo::devices::kit::kSerialBaudRate).GetValueULong(), 12u);  // 115200
  EXPECT_EQ(Property(serial, kelo::devices::kit::kSerialNetworkLayer).GetValueULong(), 2u);
  EXPECT_EQ(Text(Property(kelo::devices::kit::ConnectionOf(assistina), 6)),
            kGuidText<CLSID_ComProtocolPollAssistina>.text);
  EXPECT_FALSE(Section(assistina, Section::Sensors).IsValid());

  CKeloStorage lara = Construct(kLara, kelo::devices::kClsidFile);
  CKeloStorage file = Parameters(lara, kelo::devices::kClassFileParameters);
  EXPECT_EQ(Text(Property(file, kelo::devices::kit::kFileMask)), "*.htm");
  EXPECT_EQ(Property(file, kelo::devices::kit::kFileStrategy).GetValueULong(), 1u);
  EXPECT_NE(Property(file, kelo::devices::kit::kFileProperties).GetValueULong() & 0x4, 0u);
  EXPECT_EQ(Text(Property(Section(lara, Section::Information), kelo::devices::kInfoType)), "Lara / Lara XL");
}

TEST_F(WnhModels, TheManufacturersNumberOfEveryModelIsReadOnly) {
  for (const kelo::devices::kit::ModelSpec& model : kelo::devices::wnh::Models()) {
    CKeloStorage device = Construct(model.id);
    CKeloProperty number = Property(Section(device, Section::Information), kelo::devices::kInfoDeviceId);
    ASSERT_TRUE(number.IsValid()) << model.id;
    EXPECT_NE(number.GetFlags() & spfReadOnly, 0u) << model.id;
  }
}

// A Lisa run as the devices engine runs it, with the packet parser its
// model names: the packets of two cycles, fed by the file transport, become
// the record file of the first, with the device's copy.
TEST_F(WnhModels, ALisaRunWithItsPacketParserFilesTheCycle) {
  kelo::parsers::testing::CTestFolder folder("kelo-wnh-run");
  CKeloStorage device = Construct(kLisaOne, kelo::devices::kClsidFile);
  const std::string packets =
      kelo::parsers::testing::ReadFixture(KELO_SOURCE_DIR "/parsers/wnh_generic/tests/fixtures/wnh_cycles.bin");
  ASSERT_FALSE(packets.empty());
  auto run = kelo::devices::kit::testing::RunWithFile(CLSID_ComDeviceWhGeneric, device, folder.Path(), "cycle.bin",
                                                      packets);
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  EXPECT_EQ(Text(Property(copy->GetStorage(), kelo::devices::kPropDeviceModelType)), kLisaOne);
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(Text(Property(process, kelo::record_format::process_data::kProgramName.id)), "B-Standard 134");
  EXPECT_EQ(Text(Property(process, kelo::record_format::process_data::kResult.id)), "OK");
  EXPECT_EQ(Text(Property(Section(copy->GetStorage(), Section::Information), kelo::devices::kInfoDeviceId)),
            "2007-1234");
  CKeloStorage sensors = Section(copy->GetStorage(), Section::Sensors);
  for (const char* key : {"Sensor01", "Sensor02", "Sensor03", "Sensor04"}) {
    EXPECT_TRUE(sensors.GetStorage(key).IsValid()) << key;
  }
}

}  // namespace
