// The 3M SimCon devices: golden dumps, each model's file connection and
// sensors, and the XML+'s shared colours after lightening.
#include <gtest/gtest.h>

#include "platform/contracts/transport_ids.h"
#include "platform/contracts/transport_interfaces.h"
#include "devices/mmm/mmm_models.h"
#include "platform/com/class_factory.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"

using kelo::devices::mmm::CComDeviceMmmGeneric;

namespace {

using kelo::devices::kClassFileParameters;
using kelo::devices::kClsidFile;
using kelo::record_format::Section;
using namespace kelo::devices::kit;  // NOLINT
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::transports::CLSID_ComCommunicationTrace;
using kelo::transports::ICommunication;
using kelo::corelib::CKeloStorage;

const std::string kGolden = KELO_SOURCE_DIR "/devices/mmm/tests/golden/";
constexpr const char* kXml = "{3D2ED14D-7D67-4C7C-BD5D-3785B8AE9441}";
constexpr const char* kJava = "{90F675F8-FC6B-44B7-8573-FBB4EDE3C52B}";
constexpr const char* kXmlPlus = "{59C45E85-CDDD-4F12-B0A6-F8384FFA7670}";
constexpr ULONG kPackedFiles = 18;

using MmmModels = ShellModuleFixture<CComDeviceMmmGeneric>;

TEST_F(MmmModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  ASSERT_EQ(kelo::devices::mmm::Models().size(), 3u);
  ExpectGoldenModule(kelo::devices::mmm::Models(), kGolden);
}

TEST_F(MmmModels, EachModelFindsItsExportsAndDescribesItsSensors) {
  struct Row {
    const char* model;
    ULONG subtype;
    const char* mask;
    ULONG strategy;    // bits of property 5
    ULONG properties;  // bits of property 7
    const char* packed_files;
    const char* last_sensor;
  } rows[] = {{kXml, 0, "*.xml", 2, 4, "<none>", "Sensor02"},
              {kJava, 1, "*.MMM", 3, 0x1004, "CONTENT.ZNE", "Sensor03"},
              {kXmlPlus, 2, "*.XML", 3, 4, "<none>", "Sensor12"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    CKeloStorage device = Construct(row.model, kClsidFile);
    EXPECT_EQ(Section(device, Section::Information).GetProperty(15, sofNoCreate).GetValueULong(), row.subtype);
    CKeloStorage file = Parameters(device, kClassFileParameters);
    ASSERT_TRUE(file.IsValid());
    EXPECT_EQ(TextOf(file, kFileMask), row.mask);
    EXPECT_EQ(file.GetProperty(kFileStrategy, sofNoCreate).GetValueULong(), row.strategy);
    EXPECT_EQ(file.GetProperty(kFileProperties, sofNoCreate).GetValueULong(), row.properties);
    EXPECT_EQ(TextOf(file, kPackedFiles), row.packed_files);
    CKeloStorage sensors = Section(device, Section::Sensors);
    EXPECT_TRUE(sensors.GetStorage(row.last_sensor).IsValid());
    EXPECT_EQ(sensors.GetStorage("Sensor01").GetProperty(3, sofNoCreate).GetName(), "Capteur 1");
  }
  EXPECT_EQ(Parameters(Construct(kXml, kClsidFile), kClassFileParameters).GetProperty(kFileMask, sofNoCreate).GetName(),
            "Masque de recherche");
  EXPECT_FALSE(Section(Construct(kXml), Section::Sensors).GetStorage("Sensor03").IsValid());
  EXPECT_EQ(Section(Construct(kXmlPlus), Section::Sensors).GetStorage("Sensor12").GetProperty(3, sofNoCreate).GetName(),
            "Capteur 12");
}

// The trace transport writes its parameters under the file transport's
// class; the folder defaults of the models are for the file transport, so
// every model's trace connection stays as the transport wrote it.
TEST_F(MmmModels, TheTraceConnectionKeepsWhatItsTransportWrote) {
  CKeloStorage alone = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(alone.SetClass(kelo::record_format::SectionClass(Section::Device)));
  CComPtr<ICommunication> trace;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComCommunicationTrace, trace), S_OK);
  ASSERT_EQ(trace->WriteParameters(alone.GetDispatch()), S_OK);
  const CKeloStorage written = Parameters(alone, kClassFileParameters);
  ASSERT_TRUE(written.IsValid());
  for (const char* model : {kXml, kJava, kXmlPlus}) {
    SCOPED_TRACE(model);
    const CKeloStorage traced = Parameters(Construct(model, kelo::devices::kClsidTrace), kClassFileParameters);
    ASSERT_TRUE(traced.IsValid());
    for (ULONG id : {ULONG{kFileStrategy}, ULONG{kFileProperties}, ULONG{kFileMask}, ULONG{kPackedFiles}}) {
      EXPECT_EQ(TextOf(traced, id), TextOf(written, id)) << "property " << id;
    }
    EXPECT_EQ(traced.GetProperty(kFileMask, sofNoCreate).GetName(), written.GetProperty(kFileMask, sofNoCreate).GetName());
  }
}

// Worked out in hue, saturation and lightness: orange (hue 30°) and purple
// (lightness 0.25) raised by 0, 1/6, 1/3, 1/2 and 2/3 of the way to white.
// The colour class truncates on its way back to RGB, so purple at factor 0
// comes back one below in red, and a few shades lie one below 0xFF.
TEST_F(MmmModels, TheXmlPlusSharedColoursAreLightenedTheOthersKeepTheirs) {
  struct Row {
    const char* key;
    ULONG colour;
  } rows[] = {{"Sensor01", 0x0000FF}, {"Sensor02", 0xFF0000}, {"Sensor03", 0x0080FF}, {"Sensor04", 0x7F0080},
              {"Sensor05", 0x2A95FF}, {"Sensor06", 0xBF00BF}, {"Sensor07", 0x55AAFE}, {"Sensor08", 0xFE00FF},
              {"Sensor09", 0x7FBFFF}, {"Sensor10", 0xFE40FF}, {"Sensor11", 0xA9D4FF}, {"Sensor12", 0xFE7FFF}};
  CKeloStorage sensors = Section(Construct(kXmlPlus), Section::Sensors);
  for (const Row& row : rows)
    EXPECT_EQ(sensors.GetStorage(row.key).GetProperty(16, sofNoCreate).GetValueULong(), row.colour) << row.key;
  EXPECT_EQ(Section(Construct(kJava), Section::Sensors).GetStorage("Sensor03").GetProperty(16, sofNoCreate)
                .GetValueULong(),
            0x0080FFu);
}

}  // namespace
