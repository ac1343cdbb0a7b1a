// Curve sources over a record the parser framework's sensor writer wrote,
// read through the sensor channel that the class registry creates; the
// channel map and the x-axis range keepers over sources in memory.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/contracts/channel_ids.h"
#include "platform/contracts/storage_ids.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/framework/token.h"
#include "platform/com/guid_text.h"
#include "record_format/device.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"
#include "views/chart/model/axes_map.h"
#include "views/chart/model/axis_x_tick.h"
#include "views/chart/model/axis_x_time.h"
#include "views/chart/model/channel_creator.h"
#include "views/chart/model/xgraph_data_engine.h"
#include "views/chart/model/xgraph_data_points_memory.h"
#include "views/chart/model/tests/recording_canvas.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_points_storage.h"

using kelo::parsers::CGenericConfigExt;
using kelo::parsers::CSensorsValueMap;
using kelo::parsers::CStoreSensors;
using kelo::parsers::CStoreSensorsGeneric;
using kelo::parsers::gcsSampling;

namespace kelo::chart {

using kelo::channels::CLSID_ComChannelSensor;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace format = kelo::record_format;
namespace sensor = kelo::record_format::sensor;

// The least configuration the sensor writer needs here: it ties the storage "Sensor01" to the
// value named "T". Both names must match those used in Record, where the storage is created and
// the samples are set.
class CSensorConfig : public CGenericConfigExt {
 public:
  CSensorConfig() { SetValue(gcsSampling, 1); }
  UINT GetStateNamesStringId() const override { return 1104; }
  bool RegisterSensors(CStoreSensors* sensors) override {
    sensors->AddSensor("Sensor01", "T");
    return true;
  }
};

// A record started 2024-03-21 10:00 with one sensor (factor 0.1) of a
// sample a minute (three at 0 s, 60 s and 120 s unless given); its channel
// class is the text given. A row without a raw value holds a value of
// another sensor only, as a device's line that leaves this one out.
struct Record {
  CKeloStorage root;
  CKeloStorage sensor_storage;

  // Builds the sections and their properties first and attaches the writer afterwards, so that the
  // writer finds the sensor's storage and its sample size already there when it starts.
  explicit Record(const CString& channel_class, std::vector<std::optional<ULONG>> raws = {1000, 1215, 1340}) {
    root = CKeloStorage::CreateTemporary(1);
    CKeloStorage device = root.CreateStorage("Device");
    device.SetClass(format::SectionClass(format::device::kSection));
    CKeloStorage data = device.CreateStorage("0020.ProcessData");
    data.SetClass(format::SectionClass(format::process_data::kSection));
    // Sample times are stored relative to this start, so the clock times the tests expect, such as
    // 10:01:00 for the second sample, come from adding the two.
    format::Store(data.GetProperty(format::process_data::kStart.id), format::process_data::kStart,
                  COleDateTime(2024, 3, 21, 10, 0, 0), false, true);
    CKeloStorage section = device.CreateStorage("0200.Sensors");
    section.SetClass(format::SectionClass(format::sensors::kSection));
    format::Store(section.GetProperty(format::sensors::kTimeMode.id), format::sensors::kTimeMode, 0u, false, true);
    sensor_storage = section.CreateStorage("Sensor01");
    sensor_storage.SetClass(format::SectionClass(sensor::kSection));
    // Four bytes hold one 32-bit raw value. With the factor 0.1 below, a raw 1340 reads as 134.0.
    format::Store(sensor_storage.GetProperty(sensor::kSampleSize.id), sensor::kSampleSize, 4, false, true);
    format::Store(sensor_storage.GetProperty(sensor::kFactor.id), sensor::kFactor, 0.1, false, true);
    // The class is stored as plain text and not checked here, which lets a test write one that the
    // channel creator must refuse.
    sensor_storage.GetProperty(sensor::kChannelClass.id).SetValueString(channel_class, false, true);

    CManagedObjectPtr<CSensorConfig> config(new CSensorConfig());
    CStoreSensorsGeneric writer(config.Get());
    writer.Attach(section);
    writer.Init();
    for (ULONG i = 0; i < raws.size(); ++i) {
      CSensorsValueMap values;
      if (raws[i]) {
        values.Set("T", *raws[i]);
      } else {
        // The row must still be written, or the record would have no entry for this minute and the
        // samples after it would move up. A value under a name the configuration does not know
        // leaves the sensor's own value out.
        values.Set("P", 0);
      }
      // The writer counts time in hundredths of a second: 6000 is one minute.
      writer.AddSample(values, i * 6000);
    }
  }
};

CString ClassText(REFCLSID clsid) { return CString(kelo::com::GuidToString(clsid).c_str()); }

// Takes the whole way from record to point: Bind creates the channel from the class text in the
// sensor's storage, and the points then come out scaled by the factor and with absolute times.
TEST(ChartDataSource, ASensorIsReadThroughItsChannel) {
  Record record(ClassText(CLSID_ComChannelSensor));
  CXGraphDataPointsPtr owner(new CXGraphDataPointsStorage());
  auto* source = static_cast<CXGraphDataPointsStorage*>(owner.Get());
  ASSERT_TRUE(source->Bind(record.root, record.sensor_storage));
  ASSERT_EQ(source->GetCount(), 3);
  EXPECT_NEAR(source->GetPoint(2)->y, 134.0, 1e-9);
  EXPECT_EQ(COleDateTime(source->GetPoint(1)->x).Format("%H:%M:%S"), "10:01:00");
  EXPECT_EQ(source->GetPoint(7)->x, 0.0);  // beyond the samples: (0, 0)

  // A new offset replaces the last one.
  source->SetTimeOffset(COleDateTimeSpan(0, 1, 0, 0));
  // Offsets do not add up: 10:01 becomes 12:01 with two hours, where one hour kept from the call
  // before would make it 13:01.
  source->SetTimeOffset(COleDateTimeSpan(0, 2, 0, 0));
  EXPECT_EQ(COleDateTime(source->GetPoint(1)->x).Format("%H:%M:%S"), "12:01:00");
}

// A row of the record without the sensor's value is a gap of its curve:
// the curve breaks there, and its range is that of the values there are.
TEST(ChartDataSource, ARowWithoutTheSensorsValueIsAGapInItsCurve) {
  Record record(ClassText(CLSID_ComChannelSensor), {1000, 1215, 1340, std::nullopt, 1100, 900});
  CXGraphDataPointsPtr owner(new CXGraphDataPointsStorage());
  auto* source = static_cast<CXGraphDataPointsStorage*>(owner.Get());
  ASSERT_TRUE(source->Bind(record.root, record.sensor_storage));
  ASSERT_EQ(source->GetCount(), 6);
  EXPECT_TRUE(source->GetPoint(3)->IsGap());
  // A gap has no value but keeps its time, so the x axis and the search by time work across it.
  EXPECT_EQ(COleDateTime(source->GetPoint(3)->x).Format("%H:%M:%S"), "10:03:00");
  EXPECT_FALSE(source->GetPoint(4)->IsGap());

  CXGraph graph;
  CXGraphDataSerie* curve = graph.SetCurveData(source, 0, 0, 0, 0, true);
  ASSERT_NE(curve, nullptr);
  // The colour marks the curve's own lines, which are told from those of grid and axes by their
  // pen alone.
  curve->SetColour(0x123456);
  // The stretch 0 to 5 includes the gap at index 3. It must count neither as a zero in the minimum
  // nor as a sixth sample in the mean, which is divided by 5.
  const CXGraphDataSerie::Statistics range = curve->GetStatistics(0, 5);
  EXPECT_NEAR(range.min_y, 90.0, 1e-9);
  EXPECT_NEAR(range.max_y, 134.0, 1e-9);
  EXPECT_NEAR(range.mean_y, (100.0 + 121.5 + 134.0 + 110.0 + 90.0) / 5, 1e-9);
  testing::CRecordingCanvas canvas;
  CDCEx dc(canvas);
  // Hiding the legend keeps its drawing out of the lines counted by colour below.
  graph.SetLegendShown(false);
  graph.Draw(dc, CRect{0, 0, 800, 600});
  std::vector<std::size_t> lines;
  for (const auto& line : canvas.polylines) {
    if (line.pen.colour == 0x123456) lines.push_back(line.points.size());
  }
  EXPECT_EQ(lines, (std::vector<std::size_t>{3, 2})) << "the first three samples, then the last two";
}

// The class text comes from the record, so a record could name whatever it likes; creation is
// limited to the channel category. The list has a real class of another kind, text that is no
// class id, and a well-formed id that is no channel.
TEST(ChartDataSource, OnlyClassesOfTheChannelCategoryAreCreated) {
  const CString refused[] = {ClassText(kelo::storage::CLSID_ComKeloStorage), "not a class id", "",
                             "{00000000-0000-0000-0000-000000000001}"};
  for (const CString& text : refused) {
    EXPECT_FALSE(CChannelCreator::Create(text)) << text.GetString();
    Record record(text);
    CXGraphDataPointsPtr owner(new CXGraphDataPointsStorage());
    auto* source = static_cast<CXGraphDataPointsStorage*>(owner.Get());
    EXPECT_FALSE(source->Bind(record.root, record.sensor_storage)) << text.GetString();
    // A failed Bind leaves the source without a channel and with a count of 0, so a graph that
    // holds it has no points to ask for.
    EXPECT_FALSE(source->HasChannel());
    EXPECT_EQ(source->GetCount(), 0);
  }
  // Shows that the refusals above do not come from a creator that refuses everything.
  EXPECT_TRUE(CChannelCreator::Create(ClassText(CLSID_ComChannelSensor)));
}

TEST(ChartDataSource, AttachRegistersTheSourceUnderItsPath) {
  Record record(ClassText(CLSID_ComChannelSensor));
  CXGraphDataEngineStorage engine;
  CXGraphDataPointsPtr owner(new CXGraphDataPointsStorage());
  auto* source = static_cast<CXGraphDataPointsStorage*>(owner.Get());
  // The path has to be known before Attach, which looks up the sensor's storage by it in the
  // engine's record. Without an engine, or with an engine that has no record, Attach fails and can
  // be called again later, as it is here.
  source->SetChannelPath(record.sensor_storage.GetPath());
  EXPECT_FALSE(source->Attach(nullptr));
  EXPECT_FALSE(source->Attach(&engine));  // no record yet
  engine.SetRecord(record.root);
  ASSERT_TRUE(source->Attach(&engine));
  // The lower-case path finds the source too, as the map's names disregard case.
  EXPECT_EQ(engine.GetChannelMap().Find(record.sensor_storage.GetPath().MakeLower()), 0);
}

// Puts the points into a reference-counted source; the caller must keep the returned pointer for
// as long as it uses the raw one from Get.
CXGraphDataPointsPtr Memory(std::vector<CXGraphPoint> points) {
  auto* memory = new CXGraphDataPointsMemory(static_cast<int>(points.size()));
  memory->Points() = std::move(points);
  return CXGraphDataPointsPtr(memory);
}

TEST(ChartChannelMap, NamesAreOneKeyWithoutRegardToCase) {
  CChannelMap map;
  CXGraphDataPointsPtr a = Memory({{1, 1}});
  EXPECT_FALSE(map.Register(nullptr, a.Get(), 1));
  EXPECT_TRUE(map.Register("Sensor01", a.Get(), 1));
  // Registering a known name again replaces its index, 1 by 4, and adds no second entry.
  EXPECT_TRUE(map.Register("sensor01", a.Get(), 4));
  EXPECT_EQ(map.Count(), 1);
  EXPECT_EQ(map.Find("SENSOR01"), 4);
  EXPECT_EQ(map.Find(nullptr), -1);
  EXPECT_EQ(map.Find("Sensor02"), -1);
}

// B starts before A although it was registered later, so the range must be sought over all the
// sources. The empty C has no sample and must not count as time 0, which would pull the start down
// to it.
TEST(ChartChannelMap, TheRangeRunsFromTheEarliestToTheLatestSample) {
  CChannelMap map;
  CXGraphDataPointsPtr a = Memory({{45001.5, 1}, {45002.0, 1}});
  CXGraphDataPointsPtr b = Memory({{45001.0, 1}, {45003.0, 1}});
  CXGraphDataPointsPtr empty = Memory({});
  map.Register("A", a.Get(), 0);
  map.Register("B", b.Get(), 1);
  map.Register("C", empty.Get(), 2);
  EXPECT_DOUBLE_EQ(map.FirstTime().m_dt, 45001.0);
  EXPECT_DOUBLE_EQ(map.LastTime().m_dt, 45003.0);

  CChannelMap none;
  // With no source there is still a valid date, 0, so a caller cannot tell an empty map by the
  // status.
  EXPECT_EQ(none.FirstTime().GetStatus(), COleDateTime::valid);
  EXPECT_EQ(none.FirstTime().m_dt, 0.0);
}

// Both samples lie at 45001.5, so the ticks would run from 0 to 0, a range of no width; the end is
// raised to 1.
TEST(ChartChannelMap, TheTickAxisOfOneInstantRunsToOne) {
  CXGraphDataEngineStorage engine;
  CXGraphDataPointsPtr a = Memory({{45001.5, 1}, {45001.5, 2}});
  engine.GetChannelMap().Register("A", a.Get(), 0);
  CManagedObjectPtr<CAxisXTick> ticks(new CAxisXTick());
  ticks->Update(engine);
  EXPECT_TRUE(ticks->IsChanged());
  EXPECT_EQ(ticks->Start().m_dt, 0.0);
  EXPECT_EQ(ticks->End().m_dt, 1.0);
  ticks->ClearChanged();
  // The same data a second time must not report a change, or the axis would look changed after
  // each update.
  ticks->Update(engine);
  EXPECT_FALSE(ticks->IsChanged());

  CManagedObjectPtr<CAxisXTime> times(new CAxisXTime());
  times->Update(engine);
  // Unlike the tick axis, which counts from 0, the time axis starts at the date of the first
  // sample.
  EXPECT_EQ(times->Start().m_dt, 45001.5);
  EXPECT_EQ(times->GetFormatId(), 101u);
}

// The order within a pair counts: (1, 2) and (2, 1) are different keys. Both numbers must also be
// compared whole, since a key packed from two 16-bit halves would take 0x12345 for 0x2345 and
// 0xABCDE for 0xBCDE.
TEST(ChartAxesMap, KeysAreOrderedPairsOfWholeNumbers) {
  CAxesMap axes;
  axes.Add(1, 2, 3);
  EXPECT_EQ(axes.Find(1, 2), 3);
  EXPECT_EQ(axes.Find(2, 1), -1);
  // Equal in their low 16 bits, different above: two keys.
  axes.Add(0x12345, 0xABCDE, 4);
  EXPECT_EQ(axes.Find(0x2345, 0xBCDE), -1);
  EXPECT_EQ(axes.Find(0x12345, 0xABCDE), 4);
  EXPECT_EQ(axes.Count(), 2);
}

}  // namespace
}  // namespace kelo::chart
