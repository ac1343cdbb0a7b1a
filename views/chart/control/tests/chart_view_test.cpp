// The chart view control as the frame and the exports use it: created by
// class id under a virtual display, bound to a record whose sensors a
// device wrote, switched, drawn on a canvas, and its settings read back.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/contracts/channel_ids.h"
#include "platform/contracts/view_ids.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/framework/token.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/stg/memory_stream.h"
#include "platform/ui/view_control.h"
#include "record_format/device.h"
#include "record_format/lines.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"
#include "views/chart/canvas_wx/wx_bitmap_canvas.h"
#include "views/chart/control/chart_view.h"
#include "views/chart/control/chart_view_interface.h"
#include "views/chart/dialogs/chart_page.h"
#include "views/chart/dialogs/chart_pages.h"
#include "views/chart/dialogs/label_dlg.h"
#include "views/chart/model/chart_view_operations.h"
#include "views/chart/model/xgraph.h"

using kelo::parsers::CGenericConfigExt;
using kelo::parsers::CSensorsValueMap;
using kelo::parsers::CStoreSensors;
using kelo::parsers::CStoreSensorsGeneric;
using kelo::parsers::gcsSampling;

namespace kelo::chart {

using kelo::channels::CLSID_ComChannelSensor;
using kelo::views::IChartViewPicture;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace format = kelo::record_format;
namespace sensor = kelo::record_format::sensor;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Drives the control against a temporary record and checks what arrives in the chart. Record
// builds the storage tree and feeds it samples through a sensor writer that takes its sensors from
// this configuration. The fixture hosts the control in a frame, and its tests read the chart's
// state by loading the saved settings into a separate graph or by comparing pixels. The tests
// without the fixture that need a window create the component directly, to reach its graph and
// update count. Changes that arrive through window events need Settle or WaitUntil before they are
// checked.
class CSensorConfig : public CGenericConfigExt {
 public:
  CSensorConfig() { SetValue(gcsSampling, 1); }
  UINT GetStateNamesStringId() const override { return 1104; }
  // The first string equals the name of a sensor entry that Record creates, the second the key
  // under which Write sets the value. A sensor added here needs both counterparts there.
  bool RegisterSensors(CStoreSensors* sensors) override {
    sensors->AddSensor("Sensor01", "T1");
    sensors->AddSensor("Sensor02", "T2");
    sensors->AddSensor("Sensor03", "P");
    return true;
  }
};

// A record of three sensors: two temperatures (range 1, unit 1, 0..150)
// and a pressure (range 2, unit 2, 0..4), 120 samples a minute apart, a
// set-point line at 134 on the temperatures' axis and the chart colours.
struct Record {
  // Members are destroyed in reverse order, so the writer goes first, then the configuration whose
  // pointer it was given, and the storage it writes to last.
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CManagedObjectPtr<CSensorConfig> config{new CSensorConfig()};
  std::unique_ptr<CStoreSensorsGeneric> writer;
  // Counts samples over all calls of Write, so a second burst continues the curve and its time
  // instead of starting at zero again.
  ULONG written = 0;

  // With no samples, the sensors are there and their streams empty, as
  // when a device has just started a cycle.
  explicit Record(ULONG samples = 120, const char* device_name = "Device") {
    CKeloStorage device = root.CreateStorage(device_name);
    device.SetClass(format::SectionClass(format::device::kSection));
    CKeloStorage data = device.CreateStorage("0020.ProcessData");
    data.SetClass(format::SectionClass(format::process_data::kSection));
    // The start of the process is the origin of the sample times: moving this property later moves
    // the curves along the x axis.
    format::Store(data.GetProperty(format::process_data::kStart.id), format::process_data::kStart,
                  COleDateTime(2024, 3, 21, 10, 0, 0), false, true);
    CKeloStorage section = device.CreateStorage("0200.Sensors");
    section.SetClass(format::SectionClass(format::sensors::kSection));
    format::Store(section.GetProperty(format::sensors::kTimeMode.id), format::sensors::kTimeMode, 0u, false, true);
    const char* names[] = {"Sensor01", "Sensor02", "Sensor03"};
    const char* titles[] = {"Chamber", "Drain", "Pressure"};
    for (int s = 0; s < 3; ++s) {
      CKeloStorage entry = section.CreateStorage(names[s]);
      entry.SetClass(format::SectionClass(sensor::kSection));
      format::Store(entry.GetProperty(sensor::kSampleSize.id), sensor::kSampleSize, 4, false, true);
      // Samples are stored as whole numbers and scaled by this factor: a raw 1339 becomes 133.9 on
      // the temperature axis, a raw 299 becomes 2.99 on the pressure axis.
      format::Store(entry.GetProperty(sensor::kFactor.id), sensor::kFactor, s < 2 ? 0.1 : 0.01, false, true);
      entry.GetProperty(sensor::kChannelClass.id).SetValueString(kelo::com::GuidToString(CLSID_ComChannelSensor).c_str(),
                                                                 false, true);
      // This title, not the storage name, comes back as the curve's name: "Chamber" for Sensor01.
      entry.GetProperty(8).SetValueString(titles[s], false, true);
      entry.GetProperty(11).SetValueULong(s < 2 ? 1 : 2, false, true);
      CKeloProperty range = entry.GetProperty(18);
      // The value and its limits are set on the same property. The limits become the axis range,
      // which is why the second axis is expected to end at 4.0.
      range.SetValueULong(s < 2 ? 1 : 2, false, true);
      range.SetRangeDouble(0, s < 2 ? 150 : 4, VT_R8);
      // The same three colour values are looked for among the pixels in the picture test, so a
      // change here has to be made there too.
      entry.GetProperty(16).SetValueULong(s == 0 ? 0x0000C0 : s == 1 ? 0xC00000 : 0x008000, false, true);
      entry.GetProperty(17).SetValueBool(true, false, true);
    }
    // The writer is attached only after the three sensor entries exist with their sizes, factors
    // and classes, and samples are added only after Init.
    writer = std::make_unique<CStoreSensorsGeneric>(config.Get());
    writer->Attach(section);
    writer->Init();
    Write(samples);
    CKeloStorage lines = device.CreateStorage("0203.Lines");
    lines.SetClass(format::SectionClass(format::lines::kSection));
    CKeloStorage line = lines.CreateStorage("Line01");
    line.GetProperty(10).SetValueULong(1, false, true);
    line.GetProperty(7).SetValueULong(1, false, true);
    // The line lies just above the highest chamber temperature, 133.9, and comes back as the
    // marker of the first y axis.
    line.GetProperty(12).SetValueDouble(134.0, VT_R8, false, true);
    line.GetProperty(8).SetValueULong(0x0000FF, false, true);
    CKeloStorage chart = device.CreateStorage("0010Display").CreateStorage("Chart");
    chart.GetProperty(4).SetValueULong(0xFFFFFF, false, true);
    // This colour is expected back as the grid colour of the y axis.
    chart.GetProperty(6).SetValueULong(0xA0A0A0, false, true);
  }

  // The next samples, a minute apart.
  void Write(ULONG count) {
    // Both counters advance together: n ends this burst, while written carries on from the
    // previous one.
    for (ULONG n = 0; n < count; ++n, ++written) {
      const double t = written / 120.0;
      CSensorsValueMap values;
      // The casts cut off the fraction. At sample 60 the sine is just below 1, so T1 is 1339 and
      // not 1340. Over the first 120 samples the sine is never negative, so the values stay at 200
      // or more and fit the unsigned type.
      values.Set("T1", static_cast<ULONG>(200 + 1140 * std::sin(3.14 * t)));
      values.Set("T2", static_cast<ULONG>(200 + 1100 * std::sin(3.14 * t)));
      values.Set("P", static_cast<ULONG>(100 + 200 * std::sin(6.28 * t) * std::sin(6.28 * t)));
      // With samples a minute apart, 6000 per sample means that the time counts hundredths of a
      // second: sample 119 gets 714000, which is 119 minutes.
      writer->AddSample(values, written * 6000);
    }
  }
};

// Hosts the control in a visible frame for each test. The control is reached through its
// interfaces only, as a container would reach it.
class ChartView : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame is held by a plain pointer because wxWidgets windows are removed with Destroy, not
    // with delete.
    frame_ = new wxFrame(nullptr, wxID_ANY, "chart view", wxDefaultPosition, wxSize(720, 480));
    ASSERT_EQ(host_.Create(kelo::views::CLSID_ComGuiChartView, frame_, 4711), S_OK);
    view_ = host_.Query<IGuiChartView>();
    ASSERT_TRUE(view_);
    frame_->Show();
    // Screenshots need the window to be really on the screen, and showing it takes effect only
    // once events have run.
    ASSERT_TRUE(WaitUntil([&] { return host_.GetWindow()->IsShownOnScreen(); }));
  }

  // Runs even if SetUp stopped early, hence the check of view_. The record is detached while the
  // control still has its window, the interface is released before the host lets go of the
  // control, and the frame goes last. Settle then runs the frame's deferred deletion.
  void TearDown() override {
    if (view_) view_->SetStorage(nullptr, VARIANT_FALSE);
    view_ = nullptr;
    host_.Destroy();
    frame_->Destroy();
    Settle();
  }

  // The chart's settings read into a graph of the test's own.
  void ReadSettings(CXGraph& graph) {
    CComPtr<IStream> stream;
    // A failing ASSERT leaves only this helper, not the calling test, which then goes on with an
    // empty graph. Callers therefore assert the curve or axis count before they index.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    // The stream is not an IDispatch. The cast holds as long as the receiver does nothing but
    // query it for IStream, since QueryInterface has the same slot in every COM interface.
    ASSERT_EQ(view_->GetChartSettings(reinterpret_cast<IDispatch*>(stream.Get())), S_OK);
    LARGE_INTEGER start{};
    // Writing left the position at the end of the archive, so loading without this seek would find
    // nothing to read.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ASSERT_TRUE(graph.Load(stream));
  }

  wxFrame* frame_ = nullptr;
  kelo::ui::CViewControlHost host_;
  CComPtr<IGuiChartView> view_;
};

TEST_F(ChartView, ARecordBecomesCurvesOnTheAxesOfTheirUnits) {
  Record record;
  ASSERT_EQ(view_->SetStorage(record.root.GetDispatch(), VARIANT_TRUE), S_OK);
  ASSERT_EQ(view_->ShowLegend(VARIANT_TRUE), S_OK);
  Settle();
  ASSERT_TRUE(Screenshot(frame_, "chart-view-record"));
  CXGraph graph;
  ReadSettings(graph);
  ASSERT_EQ(graph.GetCurveCount(), 3);
  EXPECT_STREQ(graph.GetCurve(0).GetName().GetString(), "Chamber");
  EXPECT_EQ(graph.GetCurve(0).GetColour(), 0x0000C0u);
  // Chamber and Drain have the same unit and range and so share axis 0. Pressure has its own and
  // gets axis 1, labelled on the opposite side.
  EXPECT_EQ(graph.GetCurve(0).GetYAxis(), 0);
  EXPECT_EQ(graph.GetCurve(1).GetYAxis(), 0);
  EXPECT_EQ(graph.GetCurve(2).GetYAxis(), 1);
  ASSERT_EQ(graph.GetYAxisCount(), 2);
  EXPECT_EQ(graph.GetYAxis(0).GetLabelSide(), CXGraphAxis::kLabelsLeft);
  EXPECT_EQ(graph.GetYAxis(1).GetLabelSide(), CXGraphAxis::kLabelsRight);
  EXPECT_DOUBLE_EQ(graph.GetYAxis(1).GetDataMax(), 4.0);
  ASSERT_EQ(graph.GetYAxis(0).GetMarkerCount(), 1);
  EXPECT_EQ(graph.GetYAxis(0).GetMarker(0).value, 134.0);
  EXPECT_TRUE(graph.GetXAxis(0).IsDateTime());
  EXPECT_EQ(graph.GetYAxis(0).GetGridColour(), 0xA0A0A0u);

  // Binding again adds nothing that is already there.
  ASSERT_EQ(view_->SetStorage(record.root.GetDispatch(), VARIANT_TRUE), S_OK);
  CXGraph again;
  ReadSettings(again);
  EXPECT_EQ(again.GetCurveCount(), 3);
}

TEST_F(ChartView, ChangedPropertiesOfTheRecordReachTheChart) {
  Record record;
  ASSERT_EQ(view_->SetStorage(record.root.GetDispatch(), VARIANT_TRUE), S_OK);
  // The settings are copied into a graph of the test's own, so this state stays comparable after
  // the control's chart has changed.
  CXGraph before;
  ReadSettings(before);
  ASSERT_TRUE(before.GetYAxis(1).IsVisible());
  const double start = before.GetXAxis(0).GetDataMin();

  // Hiding the only curve of the right axis hides the axis.
  const CKeloStorage device = record.root.GetStorage("Device");
  // Only the record is written from here on. The control is not called again before its settings
  // are read, so the changes must reach it through the record's own notifications.
  device.GetStorage("0200.Sensors").GetStorage("Sensor03").GetProperty(17).SetValueBool(false, true, true);
  // A set-point line changes its colour.
  device.GetStorage("0203.Lines").GetStorage("Line01").GetProperty(8).SetValueULong(0x00FF00, true, true);
  // The process started ten minutes later: the curves move with it.
  device.GetStorage("0020.ProcessData")
      .GetProperty(format::process_data::kStart.id)
      .SetValueDate(COleDateTime(2024, 3, 21, 10, 10, 0), true, true);
  // Lets the events that the changes have queued run before the chart is read.
  Settle();
  CXGraph after;
  ReadSettings(after);
  // A hidden curve keeps its place in the list, so index 2 is still the pressure. Axis 0 stays
  // visible because two visible curves remain on it.
  EXPECT_FALSE(after.GetCurve(2).IsVisible());
  EXPECT_FALSE(after.GetYAxis(1).IsVisible());
  EXPECT_TRUE(after.GetYAxis(0).IsVisible());
  EXPECT_EQ(after.GetYAxis(0).GetMarker(0).colour, 0x00FF00u);
  // Date axes count in days, so a shift of ten minutes is 10/1440 of a day and the factor 1440
  // turns it back into minutes. The tolerance absorbs the rounding of subtracting two large day
  // numbers.
  EXPECT_NEAR((after.GetXAxis(0).GetDataMin() - start) * 1440.0, 10.0, 1e-6);
  ASSERT_TRUE(Screenshot(frame_, "chart-view-changed"));
}

TEST_F(ChartView, OperationsCommandsAndMonochromeThroughTheInterface) {
  Record record;
  ASSERT_EQ(view_->SetStorage(record.root.GetDispatch(), VARIANT_TRUE), S_OK);
  ULONG operation = 0;
  EXPECT_EQ(view_->GetOperation(nullptr), E_INVALIDARG);
  ASSERT_EQ(view_->SetOperation(CChartViewOperations::kPan, VARIANT_TRUE), S_OK);
  ASSERT_EQ(view_->GetOperation(&operation), S_OK);
  EXPECT_EQ(operation, CChartViewOperations::kPan);
  // Panning is not switched off first: switching on another operation replaces the current one.
  ASSERT_EQ(view_->SetOperation(CChartViewOperations::kMeasure, VARIANT_TRUE), S_OK);
  ASSERT_EQ(view_->GetOperation(&operation), S_OK);
  EXPECT_EQ(operation, CChartViewOperations::kMeasure);
  ASSERT_EQ(view_->Command(CChartViewOperations::kZoomIn), S_OK);
  ASSERT_EQ(view_->SetColorMode(CChartViewOperations::kMonochrome), S_OK);
  Settle();
  ASSERT_TRUE(Screenshot(frame_, "chart-view-monochrome"));
  CXGraph graph;
  ReadSettings(graph);
  // The colour mode changes the curves themselves, so black and the marker symbol show up in the
  // saved settings and not only on the screen.
  EXPECT_EQ(graph.GetCurve(2).GetColour(), kBlack);
  EXPECT_EQ(graph.GetCurve(2).GetMarkerSymbol(), 2);
  // Follows from the zoom command above: a zoomed axis no longer scales itself to the data.
  EXPECT_FALSE(graph.GetXAxis(0).IsAutoScale());
}

// Containers that call by name (the record sheet's chart page) reach the
// same operations through IDispatch.
TEST_F(ChartView, ContainersReachTheOperationsByName) {
  // Looks the name up first and returns that error if it is unknown, otherwise invokes the id
  // found. The arguments are taken by value because they are reversed in place.
  auto invoke = [&](const char16_t* name, std::vector<CComVariant> arguments, VARIANT* result) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = view_->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (FAILED(hr)) return hr;
    std::reverse(arguments.begin(), arguments.end());  // DISPPARAMS hold them last first
    // No named arguments: a method call passes all of its arguments by position.
    DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    return view_->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, nullptr, nullptr);
  };
  Record record;
  CComVariant ignored;
  ASSERT_EQ(invoke(u"SetStorage", {CComVariant(record.root.GetDispatch()), CComVariant(true)}, &ignored), S_OK);
  // The number travels as VT_I4 although the dispatch table lists VT_UI4, as script-like callers
  // would send it, so the call also depends on the conversion of arguments.
  ASSERT_EQ(invoke(u"SetOperation", {CComVariant(static_cast<long>(CChartViewOperations::kPan)), CComVariant(true)},
                   &ignored),
            S_OK);
  CComVariant operation;
  ASSERT_EQ(invoke(u"GetOperation", {}, &operation), S_OK);
  // The result comes as an unsigned value and is converted before lVal is read, which belongs to
  // VT_I4.
  ASSERT_EQ(operation.ChangeType(VT_I4), S_OK);
  EXPECT_EQ(operation.lVal, static_cast<long>(CChartViewOperations::kPan));
  EXPECT_EQ(invoke(u"Command", {CComVariant(static_cast<long>(CChartViewOperations::kZoomIn))}, &ignored), S_OK);
  // Every member answers to its name with its id.
  const struct {
    // Repeats the names and ids of the dispatch table by hand. Containers may have stored the ids,
    // so a change of either has to show up here.
    const char16_t* name;
    DISPID id;
  } members[] = {{u"LocaleID", -705},        {u"BackColor", -501},       {u"ForeColor", -513},
                 {u"Enabled", -514},         {u"TabStop", -516},         {u"Caption", -518},
                 {u"BorderVisible", -519},   {u"SetStorage", 1},         {u"SetOperation", 10},
                 {u"GetOperation", 11},      {u"SetChartSettings", 12},  {u"GetChartSettings", 13},
                 {u"Command", 14},           {u"ShowLegend", 20},        {u"SetColorMode", 21}};
  for (const auto& member : members) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(member.name)};
    ASSERT_EQ(view_->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, member.id);
  }
  // A stock property is put and read back by its id.
  CComVariant locale(static_cast<long>(1031));
  DISPID put_id = DISPID_PROPERTYPUT;
  // A property put passes the new value as one argument that is also named, with
  // DISPID_PROPERTYPUT as its name. Both counts are therefore 1.
  DISPPARAMS put{&locale, &put_id, 1, 1};
  ASSERT_EQ(view_->Invoke(-705, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  CComVariant read;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ASSERT_EQ(view_->Invoke(-705, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &read, nullptr, nullptr), S_OK);
  ASSERT_EQ(read.ChangeType(VT_I4), S_OK);
  EXPECT_EQ(read.lVal, 1031);
  EXPECT_EQ(invoke(u"ShowLegend", {CComVariant(true)}, &ignored), S_OK);
  DISPID unknown = 0;
  LPOLESTR name[] = {const_cast<LPOLESTR>(u"NoSuchOperation")};
  EXPECT_EQ(view_->GetIDsOfNames(IID_NULL, name, 1, 0, &unknown), DISP_E_UNKNOWNNAME);
}

TEST_F(ChartView, SettingsReadBackGiveTheSamePictureAndTheExportsDrawOnTheirCanvas) {
  Record record;
  ASSERT_EQ(view_->SetStorage(record.root.GetDispatch(), VARIANT_TRUE), S_OK);
  CComPtr<IChartViewDrawing> drawing = host_.Query<IChartViewDrawing>();
  ASSERT_TRUE(drawing);
  const CRect bounds{0, 0, 640, 400};
  CWxBitmapCanvas before(CSize{640, 400});
  // An index below 1 draws nothing, so the same canvas can be used for the real drawing in the
  // next call.
  EXPECT_EQ(drawing->Draw(1, -1, &before, &bounds), S_FALSE);
  ASSERT_EQ(drawing->Draw(1, 1, &before, &bounds), S_OK);

  CComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ASSERT_EQ(view_->GetChartSettings(reinterpret_cast<IDispatch*>(stream.Get())), S_OK);
  LARGE_INTEGER start{};
  // The control reads from the stream's current position, which is at the end after writing.
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  ASSERT_EQ(view_->SetChartSettings(reinterpret_cast<IDispatch*>(stream.Get())), S_OK);
  CWxBitmapCanvas after(CSize{640, 400});
  ASSERT_EQ(drawing->Draw(1, 1, &after, &bounds), S_OK);
  const wxImage a = before.GetImage();
  const wxImage b = after.GetImage();
  // All 768000 bytes have to be equal, so a setting that is lost on the way and affects the
  // drawing by a single pixel is noticed.
  EXPECT_EQ(0, std::memcmp(a.GetData(), b.GetData(), 640 * 400 * 3));
  EXPECT_EQ(view_->SetChartSettings(nullptr), E_INVALIDARG);
}

// The picture for printouts is the window's chart with its legend, drawn
// without the window; monochrome has no colour; a worker thread gets it
// drawn on the GUI thread.
TEST_F(ChartView, ThePictureOfARecordIsTheChartWithItsLegendDrawnWithoutTheWindow) {
  constexpr LONG kWidth = 600, kHeight = 400;
  Record record;
  CComPtr<IChartViewPicture> picture = host_.Query<IChartViewPicture>();
  ASSERT_TRUE(picture);
  IDispatch* root = record.root.GetDispatch();
  // The settings of the window before it has built a chart.
  CComPtr<IStream> unbuilt;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &unbuilt), S_OK);
  // Has to be taken before SetStorage: the archive then holds no curves, which is the case
  // examined further down.
  ASSERT_EQ(view_->GetChartSettings(reinterpret_cast<IDispatch*>(unbuilt.Get())), S_OK);
  CComVariant pixels;
  // The missing result pointer is checked before the other arguments and has its own error code.
  EXPECT_EQ(picture->DrawPicture(root, nullptr, kWidth, kHeight, 96, VARIANT_FALSE, nullptr), E_POINTER);
  EXPECT_EQ(picture->DrawPicture(nullptr, nullptr, kWidth, kHeight, 96, VARIANT_FALSE, &pixels), E_INVALIDARG);
  EXPECT_EQ(picture->DrawPicture(root, nullptr, 0, kHeight, 96, VARIANT_FALSE, &pixels), E_INVALIDARG);
  // The record is a valid object but does not answer IStream. Settings that are given and cannot
  // be read as a stream are refused, while null settings are accepted.
  EXPECT_EQ(picture->DrawPicture(root, root, kWidth, kHeight, 96, VARIANT_FALSE, &pixels), E_INVALIDARG);

  ASSERT_EQ(picture->DrawPicture(root, nullptr, kWidth, kHeight, 96, VARIANT_FALSE, &pixels), S_OK);
  ASSERT_EQ(pixels.vt, VT_ARRAY | VT_UI1);
  // Three bytes per pixel without padding at the end of a row: 600 * 400 * 3 = 720000.
  ASSERT_EQ(pixels.parray->rgsabound[0].cElements, static_cast<ULONG>(kWidth * kHeight * 3));
  // Points into the array owned by pixels, which must stay unchanged until the last comparison of
  // this test.
  const auto* drawn = static_cast<const unsigned char*>(pixels.parray->pvData);

  // The same record in the window, legend shown, drawn on a canvas.
  ASSERT_EQ(view_->SetStorage(root, VARIANT_TRUE), S_OK);
  // DrawPicture always shows the legend, so the window's chart needs it too for the pictures to be
  // equal.
  ASSERT_EQ(view_->ShowLegend(VARIANT_TRUE), S_OK);
  CComPtr<IChartViewDrawing> drawing = host_.Query<IChartViewDrawing>();
  const CRect bounds{0, 0, kWidth, kHeight};
  // No resolution is given here, so the comparison relies on the canvas's default drawing like the
  // 96 passed to DrawPicture.
  CWxBitmapCanvas canvas(CSize{kWidth, kHeight});
  ASSERT_EQ(drawing->Draw(1, 1, &canvas, &bounds), S_OK);
  const wxImage window_chart = canvas.GetImage();
  EXPECT_EQ(0, std::memcmp(window_chart.GetData(), drawn, kWidth * kHeight * 3));

  CComVariant black_and_white;
  ASSERT_EQ(picture->DrawPicture(root, nullptr, kWidth, kHeight, 96, VARIANT_TRUE, &black_and_white), S_OK);
  const auto* grey = static_cast<const unsigned char*>(black_and_white.parray->pvData);
  bool coloured = false, inked = false;
  for (LONG i = 0; i < kWidth * kHeight; ++i) {
    // A pixel is grey when its three bytes are equal. A blank white picture would pass that test
    // as well, so at least one dark pixel is required too.
    coloured = coloured || grey[3 * i] != grey[3 * i + 1] || grey[3 * i + 1] != grey[3 * i + 2];
    inked = inked || grey[3 * i] < 0x80;
  }
  EXPECT_FALSE(coloured);
  EXPECT_TRUE(inked);

  // Saved settings bring the chart as it was saved.
  CComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ASSERT_EQ(view_->GetChartSettings(reinterpret_cast<IDispatch*>(stream.Get())), S_OK);
  CComVariant saved;
  // The stream is passed without a seek because DrawPicture moves it to the start itself.
  ASSERT_EQ(picture->DrawPicture(root, reinterpret_cast<IDispatch*>(stream.Get()), kWidth, kHeight, 96,
                                 VARIANT_FALSE, &saved),
            S_OK);
  EXPECT_EQ(0, std::memcmp(saved.parray->pvData, drawn, kWidth * kHeight * 3));
  // Settings of a chart not built yet still give the record's chart.
  CComVariant from_unbuilt;
  // Loading this archive leaves the graph without curves, and DrawPicture then builds the chart
  // from the record.
  ASSERT_EQ(picture->DrawPicture(root, reinterpret_cast<IDispatch*>(unbuilt.Get()), kWidth, kHeight, 96,
                                 VARIANT_FALSE, &from_unbuilt),
            S_OK);
  // The last argument makes the image use the array's bytes without owning them, so they are not
  // freed twice.
  const wxImage unbuilt_image(kWidth, kHeight, static_cast<unsigned char*>(from_unbuilt.parray->pvData), true);
  // A pixel count is enough here: each sensor's colour has to appear as a drawn curve and not just
  // as a few stray pixels.
  for (ULONG colour : {0x0000C0ul, 0xC00000ul, 0x008000ul})
    EXPECT_GT(kelo::ui::testing::CountPixels(unbuilt_image, colour), 100) << std::hex << colour;

  HRESULT from_worker = E_UNEXPECTED;
  CComVariant worker_pixels;
  // From this thread DrawPicture hands the drawing to the GUI thread and waits for it, for up to a
  // minute.
  std::thread worker([&] {
    from_worker = picture->DrawPicture(root, nullptr, kWidth, kHeight, 96, VARIANT_FALSE, &worker_pixels);
  });
  std::atomic<bool> done{false};
  // The test itself runs on the GUI thread. Joining the worker here would block the very events it
  // waits for, so a second thread does the joining and only sets a flag.
  std::thread watcher([&] {
    worker.join();
    done = true;
  });
  // Keeps the GUI thread's events running, which is what carries out the worker's drawing.
  EXPECT_TRUE(WaitUntil([&] { return done.load(); }));
  // After this join the worker has ended too, so its result and pixels can be read without a lock.
  watcher.join();
  ASSERT_EQ(from_worker, S_OK);
  EXPECT_EQ(0, std::memcmp(worker_pixels.parray->pvData, drawn, kWidth * kHeight * 3));
}

// A record names its device copy after the device; the chart finds it by
// its class.
TEST(ChartViewRecord, ADeviceCopyNamedAfterTheDeviceIsFoundByItsClass) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "named device", wxDefaultPosition, wxSize(720, 480));
  // Created directly and not through the class id, which gives access to the component's own
  // methods such as GetGraph.
  CComPtr<CComGuiChartView> control = MakeComObject<CComGuiChartView>();
  wxWindow* window = nullptr;
  ASSERT_EQ(control->CreateControlWindow(frame, 4711, &window), S_OK);
  Record record(120, "Demo Generic");
  ASSERT_EQ(control->SetStorage(record.root.GetDispatch(), VARIANT_TRUE), S_OK);
  // All three curves are found although the device storage is called "Demo Generic" and not
  // "Device".
  EXPECT_EQ(control->GetGraph()->GetCurveCount(), 3);
  control->SetStorage(nullptr, VARIANT_FALSE);
  // The control pointer outlives the frame here, so the record is detached first, while the window
  // still exists.
  frame->Destroy();
  Settle();
}

TEST(ChartViewLive, ARecordBeingWrittenGetsItsCurvesAndOneUpdatePerBurst) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "live chart", wxDefaultPosition, wxSize(720, 480));
  CComPtr<CComGuiChartView> control = MakeComObject<CComGuiChartView>();
  wxWindow* window = nullptr;
  ASSERT_EQ(control->CreateControlWindow(frame, 4711, &window), S_OK);
  frame->Show();
  Record record(0);
  ASSERT_EQ(control->SetStorage(record.root.GetDispatch(), VARIANT_TRUE), S_OK);
  // InitChart was requested, but sensors without samples give no curves yet.
  ASSERT_EQ(control->GetGraph()->GetCurveCount(), 0);

  // Ten samples before the window's events run: one update, which builds
  // the chart.
  record.Write(10);
  ASSERT_TRUE(WaitUntil([&] { return control->GetUpdateCount() >= 1; }));
  // Waiting stops at the first update. Settle gives a surplus second one the chance to arrive, so
  // that the exact count below means something.
  Settle();
  EXPECT_EQ(control->GetUpdateCount(), 1u);
  ASSERT_EQ(control->GetGraph()->GetCurveCount(), 3);
  const double end = control->GetGraph()->GetXAxis(0).GetDataMax();

  // The next burst, which the writer announces when it finishes (it
  // announces samples at most once a second while it writes), repaints
  // once and moves the x range along.
  record.Write(10);
  record.writer->FinishAll();
  ASSERT_TRUE(WaitUntil([&] { return control->GetUpdateCount() >= 2; }));
  Settle();
  EXPECT_EQ(control->GetUpdateCount(), 2u);
  EXPECT_GT(control->GetGraph()->GetXAxis(0).GetDataMax(), end);
  // Ten samples from each burst: the curve grows and is not replaced.
  EXPECT_EQ(control->GetGraph()->GetCurve(0).GetCount(), 20);

  // Zoomed, the range stays as the user set it.
  control->SetOperation(CChartViewOperations::kZoom, VARIANT_TRUE);
  // Read after zoom is switched on, since that is the range which has to stay.
  const double zoomed_end = control->GetGraph()->GetXAxis(0).GetDataMax();
  record.Write(10);
  record.writer->FinishAll();
  // Waiting for the third update proves that the new samples have arrived, so the unchanged range
  // is not just a chart that was never told.
  ASSERT_TRUE(WaitUntil([&] { return control->GetUpdateCount() >= 3; }));
  EXPECT_EQ(control->GetGraph()->GetXAxis(0).GetDataMax(), zoomed_end);
  ASSERT_TRUE(Screenshot(frame, "chart-view-live"));
  control->SetStorage(nullptr, VARIANT_FALSE);
  frame->Destroy();
  Settle();
}

TEST(ChartViewWithoutWindow, EveryMethodFailsAndChangesNothing) {
  kelo::ui::CViewControlHost host;
  CComPtr<IUnknown> control;
  // Creates the control without a host, so it never gets a window. The methods below then fail,
  // even detaching with a null record.
  ASSERT_EQ(CoCreateInstance(kelo::views::CLSID_ComGuiChartView, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&control)),
            S_OK);
  CComPtr<IGuiChartView> view;
  ASSERT_EQ(control->QueryInterface(IGuiChartView::kIid, reinterpret_cast<void**>(&view)), S_OK);
  ULONG operation = 0;
  EXPECT_EQ(view->SetOperation(1, VARIANT_TRUE), E_FAIL);
  EXPECT_EQ(view->GetOperation(&operation), E_FAIL);
  EXPECT_EQ(view->Command(1), E_FAIL);
  EXPECT_EQ(view->ShowLegend(VARIANT_TRUE), E_FAIL);
  EXPECT_EQ(view->SetColorMode(1), E_FAIL);
  EXPECT_EQ(view->SetStorage(nullptr, VARIANT_TRUE), E_FAIL);
  ULONG locale = 0;
  // The stock properties work without a window: this is the value before any put.
  EXPECT_EQ(view->get_LocaleID(&locale), S_OK);
  EXPECT_EQ(locale, 1024u);
}

// What the settings dialogs change on the record's chart is in its
// settings: read back, the chart draws the same picture.
TEST(ChartViewRecord, WhatTheDialogsChangeComesBackWithTheSettings) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "dialogs", wxDefaultPosition, wxSize(720, 480));
  CComPtr<CComGuiChartView> control = MakeComObject<CComGuiChartView>();
  wxWindow* window = nullptr;
  ASSERT_EQ(control->CreateControlWindow(frame, 4711, &window), S_OK);
  frame->Show();
  Record record;
  ASSERT_EQ(control->SetStorage(record.root.GetDispatch(), VARIANT_TRUE), S_OK);
  CXGraph& graph = *control->GetGraph();
  {
    CChartPage dialog(frame, graph, -1, 0, 1);
    dialog.Show();
    ASSERT_TRUE(WaitUntil([&] { return dialog.IsShownOnScreen(); }));
    // The controls are found by number, and the cast gives null if the number belongs to another
    // type, so these ids and types have to follow the dialog pages.
    dynamic_cast<wxColourPickerCtrl*>(dialog.ChartTab()->FindWindow(6049))->SetColour(wxColour(250, 250, 210));
    dialog.ChartTab()->Apply();
    dynamic_cast<wxTextCtrl*>(dialog.AxisTab()->FindWindow(6010))->SetValue("Temperature");
    dynamic_cast<wxSpinCtrl*>(dialog.AxisTab()->FindWindow(6018))->SetValue(9);
    dialog.AxisTab()->Apply();
    dynamic_cast<wxSpinCtrl*>(dialog.CurveTab()->FindWindow(6035))->SetValue(3);
    dynamic_cast<wxCheckBox*>(dialog.CurveTab()->FindWindow(6011))->SetValue(true);
    dynamic_cast<wxCheckBox*>(dialog.CurveTab()->FindWindow(6012))->SetValue(false);
    dynamic_cast<wxRadioButton*>(dialog.CurveTab()->FindWindow(6028))->SetValue(true);
    // The curve page has no Apply of its own above; its values are taken over when the dialog is
    // accepted.
    dialog.Accept();
  }
  CXGraphLabel* label = graph.AddLabel(CRect{120, 60, 260, 100}, "Load 12");
  {
    CLabelDlg dialog(frame, graph, *label);
    dynamic_cast<wxCheckBox*>(dialog.FindWindow(CLabelDlg::kIdTransparent))->SetValue(true);
    dialog.Accept();
  }
  EXPECT_EQ(graph.GetCurve(1).GetFillStyle(), 2);
  // The label pointer is used up to here only, before the settings are loaded into the graph
  // again.
  EXPECT_TRUE(label->IsTransparent());

  const CRect bounds{0, 0, 640, 400};
  // Returns a copy of the bytes, because the canvas and image end with each call.
  const auto picture = [&] {
    CWxBitmapCanvas canvas(CSize{640, 400});
    EXPECT_EQ(control->Draw(1, 1, &canvas, &bounds), S_OK);
    const wxImage image = canvas.GetImage();
    return std::vector<unsigned char>(image.GetData(), image.GetData() + 640 * 400 * 3);
  };
  const std::vector<unsigned char> before = picture();
  CComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ASSERT_EQ(control->GetChartSettings(reinterpret_cast<IDispatch*>(stream.Get())), S_OK);
  // Changes the view after saving, so that an equal picture has to come from the loaded settings
  // and not from a chart left as it was.
  ASSERT_EQ(control->Command(CChartViewOperations::kResetView), S_OK);
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  ASSERT_EQ(control->SetChartSettings(reinterpret_cast<IDispatch*>(stream.Get())), S_OK);
  EXPECT_TRUE(before == picture());
  ASSERT_TRUE(Screenshot(frame, "chart-view-after-dialogs"));
  control->SetStorage(nullptr, VARIANT_FALSE);
  frame->Destroy();
  Settle();
}

}  // namespace
}  // namespace kelo::chart
