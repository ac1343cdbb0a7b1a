/*
 * Pins down the bytes of a saved chart and checks that they load back into an equal one. Charts
 * are saved to streams in memory and compared with records written out in hex; the same bytes then
 * go through Load, and the result is checked by its getters, by a second save or by the picture it
 * draws. Several tests share one sample chart, so a change to it shifts the expected curve counts,
 * records and texts in all of those. Numbers in the hex are stored lowest byte first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/stg/memory_stream.h"
#include "views/chart/model/tests/recording_canvas.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_notation.h"
#include "views/chart/model/xgraph_data_points_memory.h"
#include "views/chart/model/xgraph_data_points_storage.h"

namespace kelo::chart {
namespace {

using Bytes = std::vector<BYTE>;

// Characters that aren't hex digits are skipped, so the records can be spaced by field. Digits are
// taken in pairs after that, wherever the blanks stood, and a last odd digit is dropped: "0d 00 0"
// gives the bytes 13 and 0.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  std::string digits;
  for (char c : hex) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(static_cast<BYTE>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

Bytes Zeros(std::size_t count) { return Bytes(count, 0); }

// The left operand is taken by value, so appending to it leaves the caller's bytes as they were.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

CComPtr<IStream> NewStream() {
  CComPtr<IStream> stream;
  // TRUE makes the stream free its memory on the last release, so no test has to clean up.
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  return stream;
}

CComPtr<IStream> StreamOf(const Bytes& bytes) {
  CComPtr<IStream> stream = NewStream();
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  // Writing leaves the position at the end. Without the seek back a Load would find no bytes to
  // read.
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  return stream;
}

Bytes Saved(CXGraph& graph, LONG mask) {
  CComPtr<IStream> stream = NewStream();
  EXPECT_TRUE(graph.Save(stream, mask));
  STATSTG stat{};
  // STATFLAG_NONAME leaves out the stream's name, which the caller would otherwise have to free.
  // The size found here decides how much is read back after the seek to the start.
  stream->Stat(&stat, STATFLAG_NONAME);
  Bytes bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  return bytes;
}

// Finds the needle at any offset, so a record can be checked without knowing what precedes it. The
// needle must not be empty, since an empty one is found in any haystack that has bytes.
bool Contains(const Bytes& haystack, const Bytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// Arial, height 13, weight 400: the axes' label font.
const Bytes kLabelFont = FromHex("0d000000 00000000 00000000 00000000 90010000 00 00 00 01 00 01 04 00") +
                         FromHex("417269616c") + Zeros(27);

TEST(ChartSettingsArchive, AnEmptyChartIs92Bytes) {
  CXGraph graph;
  // These are 23 fields of four bytes, hence 92. "0a000000" is 10, with the lowest byte first.
  const Bytes expected = FromHex(
      "07000000"                             // parts
      "ffffff00 ffffff00 f0f0f000"           // window, frame and plot colour
      "01000000 01000000 01000000"           // double buffering, legend shown, legend right
      "01000000 0a000000"                    // snap to any curve, snap distance
      "05000000 05000000 05000000 05000000"  // margins
      "05000000 ffffffff ffffffff ffffffff 00000000"
      "00000000 00000000 00000000"  // curves, x axes, y axes
      "00000000 00000000");         // measurement items, graph objects
  const Bytes saved = Saved(graph, CXGraph::kSaveAll);
  EXPECT_EQ(saved.size(), 92u);
  EXPECT_EQ(saved, expected);

  CXGraph read;
  // A new chart shows its legend, so it is switched off first: the true value checked below can
  // then come only from the archive.
  read.SetLegendShown(false);
  EXPECT_TRUE(read.Load(StreamOf(expected)));
  EXPECT_TRUE(read.IsLegendShown());
  CXGraph nothing;
  // A mask that selects no part makes Save fail.
  EXPECT_FALSE(nothing.Save(NewStream(), 0));
}

// Builds the sample chart: three curves, with the first on y axis 0 and the others on y axis 1.
// The order of the calls matters, because SetCurveData appends a curve or axis only when its index
// equals the current count. The caller passes in the pointer for the memory points, so they stay
// referenced beyond this function.
CXGraph& Filled(CXGraph& graph, CXGraphDataPointsPtr& memory) {
  auto* points = new CXGraphDataPointsMemory(3);
  points->Points() = {{1.0, 2.0}, {2.0, 4.5}, {3.0, -1.0}};
  memory = points;
  graph.SetCurveData(memory.Get(), 0, 0, 0, 0, true)->SetName("Chamber");
  CXGraphDataPointsPtr storage(new CXGraphDataPointsStorage());
  static_cast<CXGraphDataPointsStorage*>(storage.Get())->SetChannelPath("/Device/0200.Sensors/Sensor01");
  graph.SetCurveData(storage.Get(), 1, 0, 1, 0, false);
  // SetCurveData refuses a null source, so the curve is made with one that is taken away again.
  // This gives the archive a curve without data.
  graph.SetCurveData(memory.Get(), 2, 0, 1, 0, false)->SetSource(nullptr);
  CXGraphAxis& y = graph.GetYAxis(0);
  y.SetColourBand(0, 1.5, 2.5, 0x0000FF, 0x00FF00, kFillSolid, "Sterilisation");
  y.AddMarker(134.0, 0x0000FF, PS_DOT);
  y.SetDecimals(2);
  graph.SetPlotColour(0x00FFFF);
  return graph;
}

TEST(ChartSettingsArchive, BandsMarkersAndFontsAreTheirStoredRecords) {
  CXGraph graph;
  CXGraphDataPointsPtr memory;
  const Bytes saved = Saved(Filled(graph, memory), CXGraph::kSaveAll);
  // The doubles are 1.5 (3ff8 followed by zeros) and 2.5 (4004 followed by zeros), stored lowest
  // byte first. The text field has a fixed 260 bytes: 13 letters, then 247 zeros.
  const Bytes band = FromHex("01000000 0000000000 00f83f 00000000000004 40 ff000000 00ff0000 06000000") +
                     FromHex("5374657269 6c69736174 696f6e") + Zeros(260 - 13);
  EXPECT_TRUE(Contains(saved, band));
  // The value 134.0 is 4060c00000000000 as a double, which reads backwards in the stream. The
  // label font follows the marker's own fields directly.
  const Bytes marker = FromHex("01000000 0000000000c06040 ff000000 01 01 0000 02000000 0100 0000") + kLabelFont +
                       FromHex("00000000 01 00000000000000");
  EXPECT_TRUE(Contains(saved, marker));
  // Both fonts of the axis, then decimals 2, separator '.' and linear.
  const Bytes fonts = kLabelFont + FromHex("0e000000 00000000 00000000 00000000 bc020000 00 00 00 01 00 01 04 00") +
                      FromHex("417269616c") + Zeros(27) + FromHex("02 2e 01000000");
  // The second font differs from the label font in its height, 14 (0e), and its weight, 700
  // (02bc). Searching for both fonts and the number format as one run also proves that they lie
  // next to each other.
  EXPECT_TRUE(Contains(saved, fonts));
}

TEST(ChartSettingsArchive, AChartReadsBackAsItWasWritten) {
  CXGraph graph;
  CXGraphDataPointsPtr memory;
  const Bytes saved = Saved(Filled(graph, memory), CXGraph::kSaveAll);
  CXGraph read;
  ASSERT_TRUE(read.Load(StreamOf(saved)));
  // The counts are asserted before the getters run, because those index into the curves and axes.
  ASSERT_EQ(read.GetCurveCount(), 3);
  ASSERT_EQ(read.GetYAxisCount(), 2);
  EXPECT_STREQ(read.GetCurve(0).GetName().GetString(), "Chamber");
  ASSERT_EQ(read.GetCurve(0).GetCount(), 3);
  EXPECT_EQ(read.GetCurve(0).GetSource()->GetPoint(1)->y, 4.5);
  // The cast checks the class as well as the data: the archive must bring back a source of the
  // type that was saved.
  auto* storage = dynamic_cast<CXGraphDataPointsStorage*>(read.GetCurve(1).GetSource());
  ASSERT_NE(storage, nullptr);
  EXPECT_STREQ(storage->GetChannelPath().GetString(), "/Device/0200.Sensors/Sensor01");
  EXPECT_EQ(read.GetCurve(2).GetSource(), nullptr);
  const CXGraphAxis& y = read.GetYAxis(0);
  ASSERT_EQ(y.GetMarkerCount(), 1);
  EXPECT_EQ(y.GetMarker(0).value, 134.0);
  EXPECT_EQ(y.GetMarker(0).pen_style, PS_DOT);
  EXPECT_TRUE(y.GetMarker(0).text.IsEmpty());
  EXPECT_STREQ(y.GetColourBand(0).text.GetString(), "Sterilisation");
  EXPECT_EQ(y.GetDecimals(), 2);
  EXPECT_EQ(read.GetPlotColour(), 0x00FFFFu);
  // Saving the loaded chart again catches differences in stored fields that no getter above looks
  // at.
  EXPECT_EQ(Saved(read, CXGraph::kSaveAll), saved);
}

TEST(ChartSettingsArchive, OnlyTheOptionsOfMaskOneAreRestored) {
  CXGraph graph;
  CXGraphDataPointsPtr memory;
  const Bytes options = Saved(Filled(graph, memory), CXGraph::kSaveOptions);
  // Four bytes for the mask and 17 fields of four bytes make 72. That is the empty chart's 92
  // bytes without its five counts.
  EXPECT_EQ(options.size(), 4u + 17 * 4);
  CXGraph read;
  CXGraphDataPointsPtr other;
  Filled(read, other);
  // The target is filled and its plot colour changed beforehand, so that both effects of Load
  // show: the curves it held are gone, although the archive has none, and the colour is the saved
  // one.
  read.SetPlotColour(0);
  ASSERT_TRUE(read.Load(StreamOf(options)));
  EXPECT_EQ(read.GetCurveCount(), 0);
  EXPECT_EQ(read.GetPlotColour(), 0x00FFFFu);
}

TEST(ChartSettingsArchive, MeasurementItemsLabelsAndNotationsAreTheirStoredRecords) {
  CXGraph graph;
  CXGraphDataPointsPtr memory;
  Filled(graph, memory);
  auto item = std::make_unique<CXGraphItemMeasurement>(&graph);
  item->SetStart({0, 1});
  item->SetEnd({0, 2});
  graph.AddMeasurementItem(std::move(item));
  CXGraphLabel* label = graph.AddLabel(CRect{10, 20, 110, 60}, "Hold");
  label->SetCurve(0);
  graph.AddObject(std::make_unique<CXGraphDataNotation>(0, 1, graph.GetCurve(0), graph.GetXAxis(0),
                                                        graph.GetYAxis(0), &graph));
  const Bytes saved = Saved(graph, CXGraph::kSaveObjects);
  // A class name is preceded by ffff, 0100 and its length: 1600 is 22 for
  // "CXGraphItemMeasurement". The chart has three objects but the count says two, because the
  // cursor label that the constructor puts at index 0 isn't written. Texts carry a length byte, as
  // in 04 for "Hold".
  const Bytes expected_start =
      FromHex("04000000 01000000 ffff 0100 1600") + FromHex("43584772617068 4974656d4d65617375 72656d656e74") +
      FromHex("01000000 00000000 00000000  00000000 00000000 00000000 00000000  ff000000 02000000 f5ffffff") +
      FromHex("00000000 01000000 00000000 02000000") +
      FromHex("02000000 ffff 0100 0c00 4358477261 70684c6162656c") +  // two objects, a "CXGraphLabel"
      FromHex("00000000 01000000 01000000 00000000 00000000 01000000 01000000") +  // base flags
      FromHex("0a000000 14000000 6e000000 3c000000 ffffff00") + FromHex("04 486f6c64");  // rectangle, colour, text
  // The size is asserted first, since the next line builds a range of that length from the saved
  // bytes.
  ASSERT_GE(saved.size(), expected_start.size());
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + static_cast<long>(expected_start.size())), expected_start);
  // After the label's font: text colour, border, transparent, alignment and curve.
  EXPECT_TRUE(Contains(saved, FromHex("00000000 01000000 00000000 00000000 00000000 ffff 0100 1300")));

  // This chart has no curves, as the archive holds just the objects part. The items and the
  // notation must load without the curves they refer to.
  CXGraph read;
  ASSERT_TRUE(read.Load(StreamOf(saved)));
  ASSERT_EQ(read.GetMeasurementItemCount(), 1);
  EXPECT_EQ(read.GetMeasurementItem(0).GetEnd(), (CXGraphItemMeasurement::PointRef{0, 2}));
  // The cursor label of the new chart at index 0, then the two that were loaded. This is why the
  // label is object 1 and the notation object 2.
  ASSERT_EQ(read.GetObjectCount(), 3);
  EXPECT_STREQ(static_cast<CXGraphLabel&>(read.GetObject(1)).GetText().GetString(), "Hold");
  auto* notation = dynamic_cast<CXGraphDataNotation*>(&read.GetObject(2));
  ASSERT_NE(notation, nullptr);
  EXPECT_EQ(notation->GetPointIndex(), 1);
  EXPECT_STREQ(notation->GetText().GetString(),
               static_cast<CXGraphDataNotation&>(graph.GetObject(2)).GetText().GetString());
  EXPECT_EQ(Saved(read, CXGraph::kSaveObjects), saved);
  // Loading again replaces what was there.
  ASSERT_TRUE(read.Load(StreamOf(saved)));
  // Had the second load appended, there would be two items and five objects.
  EXPECT_EQ(read.GetMeasurementItemCount(), 1);
  EXPECT_EQ(read.GetObjectCount(), 3);
}

TEST(ChartSettingsArchive, ARestoredChartDrawsTheSamePicture) {
  CXGraph graph;
  CXGraphDataPointsPtr memory;
  Filled(graph, memory);
  graph.GetYAxis(1).SetTitle("bar");
  graph.AddLabel(CRect{200, 100, 300, 130}, "Hold");
  auto item = std::make_unique<CXGraphItemMeasurement>(&graph);
  item->SetStart({0, 0});
  item->SetEnd({0, 2});
  graph.AddMeasurementItem(std::move(item));
  testing::CRecordingCanvas before;
  {
    CDCEx dc(before);
    // Drawing comes before saving because it changes the chart: y axes whose label side is still
    // open get one in the layout, and that choice then goes into the archive.
    graph.Draw(dc, CRect{0, 0, 640, 400});
  }
  CXGraph read;
  ASSERT_TRUE(read.Load(StreamOf(Saved(graph, CXGraph::kSaveAll))));
  testing::CRecordingCanvas after;
  {
    CDCEx dc(after);
    read.Draw(dc, CRect{0, 0, 640, 400});
  }
  // The loop indexes both lists, so unequal sizes must end the test here.
  ASSERT_EQ(before.polylines.size(), after.polylines.size());
  for (std::size_t i = 0; i < before.polylines.size(); ++i) {
    EXPECT_EQ(before.polylines[i].points, after.polylines[i].points) << i;
    EXPECT_EQ(before.polylines[i].pen, after.polylines[i].pen) << i;
  }
  ASSERT_EQ(before.texts.size(), after.texts.size());
  for (std::size_t i = 0; i < before.texts.size(); ++i) EXPECT_EQ(before.texts[i].text, after.texts[i].text);
  EXPECT_EQ(before.polygons.size(), after.polygons.size());
  EXPECT_EQ(before.fills.size(), after.fills.size());
}

TEST(ChartSettingsArchive, TruncatedAndForeignArchivesFailWithoutHarm) {
  CXGraph graph;
  CXGraphDataPointsPtr memory;
  const Bytes saved = Saved(Filled(graph, memory), CXGraph::kSaveAll);
  // Steps of 7 cut four-byte fields at each of their offsets in turn: lengths 0, 7, 14 and 21
  // leave 0, 3, 2 and 1 bytes over. A new chart is used for each cut, so no load depends on an
  // earlier one.
  for (std::size_t length = 0; length < saved.size(); length += 7) {
    CXGraph read;
    EXPECT_FALSE(read.Load(StreamOf(Bytes(saved.begin(), saved.begin() + static_cast<long>(length))))) << length;
  }
  // A source record naming another class.
  Bytes foreign = saved;
  // The first match is altered in its second letter, giving "CYGraphDataP". The length stays the
  // same, so the load must fail over the name and not over shifted fields.
  const Bytes name = FromHex("435847726170684461746150");  // "CXGraphDataP"
  auto at = std::search(foreign.begin(), foreign.end(), name.begin(), name.end());
  ASSERT_NE(at, foreign.end());
  *(at + 1) = 'Y';
  CXGraph read;
  EXPECT_FALSE(read.Load(StreamOf(foreign)));
  // A count far beyond what the data holds.
  Bytes huge = FromHex("02000000 ffffff7f");
  // The mask 2 is followed by the count 2,147,483,647 and then nothing. The load must fail and
  // leave the chart without curves.
  EXPECT_FALSE(read.Load(StreamOf(huge)));
  EXPECT_EQ(read.GetCurveCount(), 0);
}

}  // namespace
}  // namespace kelo::chart
