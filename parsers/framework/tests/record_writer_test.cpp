// The record writer over real storages: numbered entries as the record
// format names them, the sensors' scaling, and a storage that refuses
// writes: every refused write is answered and counted in the record's
// state, never taken for success.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/crypto/testing/installation_key_guard.h"
#include "record_format/connection.h"
#include "record_format/device.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"
#include "record_format/stages.h"
#include "parsers/framework/store_lines.h"
#include "parsers/framework/store_process_data.h"
#include "parsers/framework/store_record.h"
#include "parsers/framework/store_sensor.h"
#include "parsers/framework/store_stages.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/tests/test_parser.h"
#include "parsers/framework/token.h"
#include "store/secret_property.h"

using kelo::corelib::CKeloStorage;
using kelo::storage::smfSingleWriter;

using kelo::parsers::CSensorsValueMap;
using kelo::parsers::CStoreDevice;
using kelo::parsers::CStoreDeviceConnection;
using kelo::parsers::CStoreProcessData;
using kelo::parsers::CStoreProtocolParameters;
using kelo::parsers::CStoreRecordGeneric;
using kelo::parsers::CStoreSensor;
using kelo::parsers::CStoreSensorsExt;
using kelo::parsers::CStoreStages;
using kelo::parsers::CStoreStatistics;
using kelo::parsers::gcsExtraSections;
using kelo::parsers::gcsRecordSections;
using kelo::parsers::gcsSampling;

namespace {

using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace format = kelo::record_format;
using kelo::parsers::testing::CTestConfig;

TEST(RecordWriterTest, EntriesAreNumberedInUpperCaseHex) {
  CKeloStorage root = CKeloStorage::CreateTemporary(smfSingleWriter);
  CStoreStages stages;
  stages.Attach(root.CreateStorage("Stages"));
  for (ULONG i = 0; i < 11; ++i) ASSERT_TRUE(stages.AddStage(i, i * 2));
  EXPECT_EQ(stages.GetCount(), 11u);
  CKeloStorage eleventh = stages.GetStorage("Stage0000000A");
  ASSERT_TRUE(eleventh.IsValid());
  EXPECT_EQ(format::Read(eleventh, format::stages::kCode), 10u);
  EXPECT_EQ(format::Read(eleventh, format::stages::kFirstSample), 20u);
  CStoreStatistics statistics;
  statistics.Attach(root.CreateStorage("Statistics"));
  EXPECT_FALSE(statistics.AddSensorStatistics("Sensor01", 4, INT_MAX, INT_MIN, 0.0));  // no sample seen
  EXPECT_TRUE(statistics.AddSensorStatistics("Sensor01", 4, -3, 9, 0.5));
  EXPECT_EQ(format::Read(statistics.GetStorage("Statistic00000000"), format::statistics::kMinimum), 0xFFFFFFFDu);
}

// The sections a parser makes when a record lacks them, each under its name
// and with its class; the others come with the record and are only opened.
TEST(RecordWriterTest, TheDeviceWriterMakesOnlyTheSectionsAParserCreates) {
  CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloStorage device = record.CreateStorage("Device");
  device.SetClass(format::SectionClass(format::device::kSection));
  CManagedObjectPtr<CTestConfig> config(new CTestConfig(nullptr, {{gcsRecordSections, 7}, {gcsExtraSections, 6}}));
  CStoreRecordGeneric writer(config.Get());
  writer.Attach(record);
  CStoreDevice* sections = writer.GetDevice();
  ASSERT_TRUE(sections != nullptr && sections->IsValid());

  struct Made {
    const char* name;
    const char* class_id;
    bool opened;
  };
  const Made made[] = {
      {"0020.ProcessData", "{6F997261-A60A-482F-9245-E28D65718E72}", sections->GetProcessData(true)->IsValid()},
      {"StreamData", "{21092620-26D6-4FE9-BCBB-92D1959E5EB2}", sections->GetStreamData(true)->IsValid()},
      {"Stages", "{ECD3EB02-1C7E-434D-ACF5-57056508DAF6}", sections->GetStages(true)->IsValid()},
      {"Statistics", "{4307E36A-A256-4023-8F09-D9D0E5698948}", sections->GetStatistics(true)->IsValid()},
      {"0202.CalculatedValues", "{FDAC77BE-1A8A-4D03-99F5-FA0129B2C453}",
       sections->GetCalculatedValues(true)->IsValid()},
      {"Accessories", "{CAA4FA01-C7AA-4417-9206-46A34419BE5A}", sections->GetAccessories(true)->IsValid()},
      {"Loads", "{7856A719-7AB1-453D-BE8E-2FD1AFCD75A8}", sections->GetLoads(true)->IsValid()},
      {"0203.Lines", "{73A4B843-DC1F-47C1-B051-4FFE29B5C9C5}", sections->GetLines(true)->IsValid()},
  };
  for (const Made& m : made) {
    EXPECT_TRUE(m.opened) << m.name;
    EXPECT_EQ(device.GetStorage(m.name).GetClass(), m.class_id) << m.name;
  }
  EXPECT_FALSE(sections->GetDeviceInformation()->IsValid());
  EXPECT_FALSE(sections->GetSensors()->IsValid());
  EXPECT_FALSE(sections->GetCounters()->IsValid());
  EXPECT_FALSE(sections->GetConnection()->IsValid());
  EXPECT_EQ(device.GetChildCount(), std::size(made));
  EXPECT_FALSE(writer.HasFailedWrites());
}

// The live value of a sensor follows the one scaling of the record format:
// without a factor (or with a factor of 0) the raw value, as the store
// model, the channels and the printouts show it. It is the newest sample's
// however fast the samples come: the record never depends on the clock.
TEST(RecordWriterTest, TheLiveValueOfASensorWithoutFactorIsItsNewestRawValue) {
  kelo::parsers::testing::CTestClock clock;  // a tick count far beyond the first refresh
  CKeloStorage node = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloStorage child = node.CreateStorage("Sensor01");
  namespace sensor = format::sensor;
  format::Store(child.GetProperty(sensor::kSampleSize.id), sensor::kSampleSize, 4, false, true);
  format::Store(child.GetProperty(sensor::kOffset.id), sensor::kOffset, 0.5, false, true);
  format::Store(child.GetProperty(sensor::kDecimals.id), sensor::kDecimals, 1, false, true);
  CManagedObjectPtr<CStoreSensor> writer(new CStoreSensor(child));
  ASSERT_TRUE(writer->AddSample(1234));
  EXPECT_DOUBLE_EQ(writer->GetScaledValue(), 1234.5);
  EXPECT_EQ(format::Read(child, sensor::kCurrentValue), "1234.5");
  ASSERT_TRUE(writer->AddSample(-20));
  EXPECT_EQ(format::Read(child, sensor::kCurrentValue), "-19.5") << "in the same second";
  EXPECT_EQ(writer->GetSampleCount(), 2);
}

// A record file with the device copy a host hands over (information and
// one sensor), in a folder of this test that goes with it.
class RefusingRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (folder_.Path() / "record.vsf").string();
    CKeloStorage file = CKeloStorage::CreateFile(path_.c_str(), smfSingleWriter);
    ASSERT_TRUE(file.IsValid());
    CKeloStorage device = Child(file, format::device::kSection);
    Child(device, format::information::kSection);
    CKeloStorage sensors = Child(device, format::sensors::kSection);
    CKeloStorage sensor = sensors.CreateStorage("Sensor01");
    sensor.SetClass(format::SectionClass(format::sensor::kSection));
    format::Store(sensor.GetProperty(format::sensor::kSampleSize.id), format::sensor::kSampleSize, 4, false, true);
    ASSERT_TRUE(file.Commit());
  }
  static CKeloStorage Child(const CKeloStorage& parent, format::Section section) {
    CKeloStorage child = parent.CreateStorage(format::SectionName(section));
    child.SetClass(format::SectionClass(section));
    return child;
  }

  // The record writer of a configuration with sensors and their sample
  // interval, over the record opened in `mode`.
  void Open(ULONG mode) {
    file_ = CKeloStorage::OpenFile(path_.c_str(), mode);
    ASSERT_TRUE(file_.IsValid());
    config_ = new CTestConfig(nullptr, {{gcsRecordSections, 1}, {gcsSampling, CStoreSensorsExt::kSamplingInterval}});
    record_ = std::make_unique<CStoreRecordGeneric>(config_.Get());
    record_->Attach(file_);
    device_ = record_->GetDevice();
    ASSERT_TRUE(device_ != nullptr && device_->IsValid());
    sensors_ = dynamic_cast<CStoreSensorsExt*>(device_->GetSensors());
    ASSERT_TRUE(sensors_ != nullptr && sensors_->IsValid());
    sensors_->AddSensor("Sensor01", "t");
  }

  bool AddSample(ULONG raw) {
    CSensorsValueMap values;
    values.Set("t", raw);
    return sensors_->AddValues(values);
  }

  kelo::parsers::testing::CTestFolder folder_{"kelo-record-writer"};
  std::string path_;
  CKeloStorage file_;
  CManagedObjectPtr<CTestConfig> config_;
  std::unique_ptr<CStoreRecordGeneric> record_;
  CStoreDevice* device_ = nullptr;
  CStoreSensorsExt* sensors_ = nullptr;
};

TEST_F(RefusingRecordTest, AWritableRecordTakesEverySample) {
  Open(smfSingleWriter);
  EXPECT_TRUE(AddSample(250));
  EXPECT_TRUE(AddSample(251));
  EXPECT_EQ(sensors_->GetSampleCount(), 2);
  EXPECT_FALSE(record_->HasFailedWrites());
}

TEST_F(RefusingRecordTest, SamplesAndSectionsARefusingRecordLosesAreAnsweredAndCounted) {
  Open(smfMultiReader);
  EXPECT_FALSE(AddSample(250)) << "the samples stream cannot be made";
  EXPECT_TRUE(record_->HasFailedWrites());
  ULONG failures = device_->GetTally().GetFailures();
  EXPECT_FALSE(AddSample(251));
  EXPECT_GT(device_->GetTally().GetFailures(), failures) << "every lost sample counts";

  failures = device_->GetTally().GetFailures();
  CStoreStages* stages = device_->GetStages(true);
  ASSERT_NE(stages, nullptr);
  EXPECT_FALSE(stages->IsValid()) << "the stages section cannot be made";
  EXPECT_GT(device_->GetTally().GetFailures(), failures);
  // A section the record does not have and is not to make is no failure.
  failures = device_->GetTally().GetFailures();
  EXPECT_FALSE(device_->GetStages(false)->AddStage(1, 0));
  EXPECT_EQ(device_->GetTally().GetFailures(), failures);
}

// A writer names each property before its base describes it: the base's
// description of one property must not name it as another (the end was
// named as the start, the fault text as the result).
TEST(RecordWriterTest, EachProcessDataPropertyKeepsTheNameItsWriterGaveIt) {
  struct CNamingWriter : CStoreProcessData {
    bool HasStart() const override { return true; }
    bool HasEnd() const override { return true; }
    bool HasResult() const override { return true; }
    bool HasFaultText() const override { return true; }
    bool DescribeStart(const CKeloProperty& p) const override {
      p.SetName("start");
      return CStoreProcessData::DescribeStart(p);
    }
    bool DescribeEnd(const CKeloProperty& p) const override {
      p.SetName("end");
      return CStoreProcessData::DescribeEnd(p);
    }
    bool DescribeResult(const CKeloProperty& p) const override {
      p.SetName("result");
      return CStoreProcessData::DescribeResult(p);
    }
    bool DescribeFaultText(const CKeloProperty& p) const override {
      p.SetName("fault");
      return CStoreProcessData::DescribeFaultText(p);
    }
  };
  CKeloStorage root = CKeloStorage::CreateTemporary(smfSingleWriter);
  CNamingWriter writer;
  writer.Attach(root.CreateStorage("0020.ProcessData"));
  const COleDateTime now(2026, 3, 12, 8, 15, 0);
  ASSERT_TRUE(writer.SetStartDateTime(now));
  ASSERT_TRUE(writer.SetEndDateTime(now));
  ASSERT_TRUE(writer.SetResult("ok"));
  ASSERT_TRUE(writer.SetFaultText("none", false));
  namespace process_data = format::process_data;
  EXPECT_EQ(writer.GetProperty(process_data::kStart.id).GetName(), "start");
  EXPECT_EQ(writer.GetProperty(process_data::kEnd.id).GetName(), "end");
  EXPECT_EQ(writer.GetProperty(process_data::kResult.id).GetName(), "result");
  EXPECT_EQ(writer.GetProperty(process_data::kFaultText.id).GetName(), "fault");
}

}  // namespace

// What a parser keeps for the protocol's next run lands in the connection's
// protocol parameters, readable by the protocol; the session token only
// sealed; a date that is no date leaves the stored one.
TEST(RecordWriterTest, ProtocolParametersKeepWhatTheNextRunNeeds) {
  kelo::crypto::testing::InstallationKeyGuard key;
  CKeloStorage root = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloStorage node = root.CreateStorage(format::connection::kName);
  ASSERT_TRUE(node.SetClass(format::connection::kClass));
  CKeloStorage child = node.CreateStorage("Protocol-Parameter");
  ASSERT_TRUE(child.SetClass(format::connection::kProtocolParametersClass));
  CStoreDeviceConnection connection;
  connection.Attach(node);
  const CStoreProtocolParameters* parameters = connection.GetSection();
  ASSERT_TRUE(parameters->IsValid());

  ASSERT_TRUE(parameters->SetLastCycle("000417"));
  EXPECT_STREQ(parameters->GetLastCycle(), "000417");
  COleDateTime day(2024, 3, 5, 0, 0, 0);
  ASSERT_TRUE(parameters->SetStartDate(day));
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  EXPECT_FALSE(parameters->SetStartDate(invalid));
  EXPECT_EQ(COleDateTime(child.GetProperty(41).GetValue()), day);
  ASSERT_TRUE(parameters->SetInitialRequest(false));
  EXPECT_FALSE(child.GetProperty(50).GetValueBool());

  ASSERT_TRUE(parameters->SetSessionToken("session-\u03a9"));
  CComVariant stored = child.GetProperty(30).GetValue();
  ASSERT_EQ(stored.vt, VT_BSTR);
  EXPECT_TRUE(kelo::store::IsSealedSecretText(CString(stored.bstrVal)));
  EXPECT_EQ(kelo::store::ReadSecretProperty(child.GetProperty(30)), std::optional<std::string>("session-\u03a9"));
}
