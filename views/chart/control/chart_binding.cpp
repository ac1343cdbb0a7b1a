/*
 * Reads a record's storages and properties and turns them into curves, y axes, markers and colours
 * of a graph. SetRecord finds the sections first; InitChart then takes sensors, evaluations and
 * lines in that order, since a line needs an axis that a curve has already entered in the axes
 * map. Two lookups carry the state between calls: the engine's channel map leads from an entry's
 * name to its curve index, the axes map from a key pair to a y-axis index. WatchedProperties hands
 * out the properties to listen to, and the two Update methods for curves and lines,
 * ApplyChartColours and ShiftToStart bring their changes into the graph.
 */
#include "views/chart/control/chart_binding.h"

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "record_format/section_table.h"
#include "views/chart/model/axis_x_tick.h"
#include "views/chart/model/axis_x_time.h"
#include "views/chart/model/xgraph_data_points_storage.h"

namespace kelo::chart {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Property ids of the record's entries the chart reads.
namespace sensor {
constexpr ULONG kLogarithmic = 5;  // bit 0
constexpr ULONG kTitle = 8;
constexpr ULONG kUnit = 11;
constexpr ULONG kScale = 12;
constexpr ULONG kColour = 16;
constexpr ULONG kVisible = 17;
constexpr ULONG kRange = 18;
constexpr ULONG kDecimals = 20;
}  // namespace sensor
namespace evaluation {
// An id has a meaning only together with the kind of its entry: 11 is the unit of a sensor but the
// colour of an evaluation, and 8 is a title in both but the colour of a line.
constexpr ULONG kTitle = 8;
constexpr ULONG kSecondKey = 10;
constexpr ULONG kColour = 11;
constexpr ULONG kVisible = 12;
constexpr ULONG kFirstKey = 13;
}  // namespace evaluation
namespace line {
// The key pair is compared with the pairs the curves brought: range and unit of a sensor, first
// and second key of an evaluation.
constexpr ULONG kSecondKey = 7;
constexpr ULONG kColour = 8;
constexpr ULONG kShown = 9;
constexpr ULONG kFirstKey = 10;
constexpr ULONG kValue = 12;
}  // namespace line
constexpr ULONG kSampleNumberMode = 7;  // of "0200.Sensors": 1 = sample numbers
namespace chart {
constexpr ULONG kBackground = 4;
constexpr ULONG kAxes = 5;
constexpr ULONG kGrid = 6;
}  // namespace chart

// The y range of a sensor's axis when its range property cannot be read as two numbers.
constexpr double kDefaultRangeLow = 400;
constexpr double kDefaultRangeHigh = 4000;

// Opens without creating, so reading leaves the record as it is; a missing property comes back
// invalid, and callers test IsValid before using it.
CKeloProperty Find(const CKeloStorage& storage, ULONG id) { return storage.GetProperty(id, sofNoCreate); }

constexpr ULONG kProcessStart = 4;  // of "0020.ProcessData"

// Each child opened by name: the storage library's one object of the node,
// whose events those who change it fire.
template <class Each>
void ForEachChild(const CKeloStorage& parent, Each each) {
  // An invalid parent counts as one without children, so a section can be passed in straight from
  // GetStorage.
  if (!parent.IsValid()) return;
  CKeloStorageEnumerator children(parent.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    const CKeloStorage node = parent.GetStorage(child.GetName().GetString(), sofNoCreate);
    if (node.IsValid()) each(node);
  }
}

}  // namespace

// Walks the limits 1e-9, 1e-8 and so on up to 1 and returns the decimals of the first limit the
// scale does not exceed. 0.01 passes over seven limits and stops at 1e-2 with 2; 2.5 exceeds them
// all and gives -1. Zero and negative scales stop at once with 9.
int CChartBinding::DecimalsOfScale(double scale) {
  double limit = 1e-9;
  for (int decimals = 9; decimals >= 0; --decimals, limit *= 10.0) {
    // The small relative margin absorbs the rounding that the repeated multiplication by ten
    // builds up; without it a scale of exactly 0.1 could miss its limit and lose a decimal.
    if (scale <= limit * (1.0 + 1e-9)) return decimals;
  }
  return -1;
}

bool CChartBinding::SetRecord(const CKeloStorage& record) {
  record_ = record;
  engine_.SetRecord(record);
  // Cleared before the early returns, so that no section of the former record stays behind when
  // the new one is empty or has no device.
  device_ = sensors_ = evaluations_ = CKeloStorage();
  if (!record_.IsValid()) return false;
  // By class: a record names its device copy after the device.
  using kelo::record_format::Section;
  using kelo::record_format::SectionClass;
  device_ = record_.GetStorage(SectionClass(Section::Device), sofNoCreate);
  if (!device_.IsValid()) return false;
  // Either section may be missing and the result is still true; the builders test each one. The
  // axes map and the x-axis keeper are left alone, so the same record can be set again once more
  // of it exists.
  sensors_ = device_.GetStorage(SectionClass(Section::Sensors), sofNoCreate);
  evaluations_ = device_.GetStorage(SectionClass(Section::Evaluations), sofNoCreate);
  return true;
}

// The results of the Add methods are ignored on purpose of the loop: an entry that cannot be drawn
// yet is passed over and the next ones still get their curves.
void CChartBinding::InitChart() {
  if (sensors_.IsValid()) {
    CKeloStorageEnumerator children(sensors_.GetStorageEnumerator());
    for (CKeloStorage entry = children.GetFirst(); entry.IsValid(); entry = children.GetNext()) AddSensorCurve(entry);
    // Colours go to the axes that exist at this moment, so they are applied after the curves have
    // brought theirs, and once more after the evaluations.
    ApplyChartColours();
    UpdateYAxisVisibility();
  }
  if (evaluations_.IsValid()) {
    CKeloStorageEnumerator children(evaluations_.GetStorageEnumerator());
    for (CKeloStorage entry = children.GetFirst(); entry.IsValid(); entry = children.GetNext()) {
      AddEvaluationCurve(entry);
    }
    ApplyChartColours();
  }
  if (device_.IsValid()) {
    // Lines come last: they look their axis up and do not create one.
    const CKeloStorage lines = device_.GetStorage("0203.Lines", sofNoCreate);
    if (lines.IsValid()) {
      CKeloStorageEnumerator children(lines.GetStorageEnumerator());
      for (CKeloStorage entry = children.GetFirst(); entry.IsValid(); entry = children.GetNext()) AddSetPointLine(entry);
    }
  }
  graph_.Invalidate();
}

// The next free index is the number of keys so far. The first pair gets axis 0, a different pair
// axis 1, and a further entry with the first pair gets 0 again with `added` false, so that its
// axis is not set up a second time.
int CChartBinding::AxisOf(DWORD first, DWORD second, bool* added) {
  int axis = axes_.Find(first, second);
  *added = axis < 0;
  if (axis < 0) {
    axis = axes_.Count();
    axes_.Add(first, second, axis);
  }
  return axis;
}

bool CChartBinding::AddSensorCurve(const CKeloStorage& entry) {
  const CKeloProperty range = Find(entry, sensor::kRange);
  const CKeloProperty unit = Find(entry, sensor::kUnit);
  if (!range.IsValid() || !unit.IsValid()) return false;
  const CString name = entry.GetName();
  // The entry's name is the channel's identity; a name already registered has its curve.
  if (engine_.GetChannelMap().Find(name.GetString()) != -1) return false;
  // The samples stream bears the same name as its entry. A sensor without samples is not
  // registered, so a later call can still add it once data has arrived.
  const CKeloStream samples = entry.GetStream(name.GetString(), sofNoCreate);
  if (!samples.IsValid() || samples.GetSize() == 0) return false;
  CManagedObjectPtr<CXGraphDataPointsStorage> source = MakeManaged<CXGraphDataPointsStorage>();
  CXGraphDataPointsPtr owner = source;
  if (!source->Bind(record_, entry)) return false;
  // Taken before SetCurveData: the present count is the index the new curve will have.
  const int index = graph_.GetCurveCount();
  bool added = false;
  // The range property serves twice: its number is the first half of the axis key here, and its
  // two ends become the axis range in SetupYAxis.
  const int axis = AxisOf(range.GetValueULong(), unit.GetValueULong(), &added);
  // An index equal to the axis count passes, as that is what a new key gets when the map and the
  // graph hold equally many axes.
  if (axis > graph_.GetYAxisCount() || !graph_.SetCurveData(source, index, 0, axis, 0, false)) return false;
  // Must come before UpdateXAxis, which works from the engine and would otherwise not find this
  // channel there.
  engine_.GetChannelMap().Register(name.GetString(), source, index);
  ApplyAttributes(entry, index, sensor::kTitle, sensor::kColour, sensor::kVisible);
  if (index == 0) UpdateXAxis();
  // Only the sensor that brought the key shapes the axis; later sensors with the same range and
  // unit take it as it is.
  if (added) SetupYAxis(entry, axis);
  return true;
}

// Unlike a sensor, an evaluation is not asked for a samples stream here; Bind decides whether it
// can be drawn. Its keys go into the same map as those of the sensors, so an equal pair puts it on
// a sensor's axis.
bool CChartBinding::AddEvaluationCurve(const CKeloStorage& entry) {
  const CKeloProperty first = Find(entry, evaluation::kFirstKey);
  const CKeloProperty second = Find(entry, evaluation::kSecondKey);
  if (!first.IsValid() || !second.IsValid()) return false;
  const CString name = entry.GetName();
  if (engine_.GetChannelMap().Find(name.GetString()) != -1) return false;
  CManagedObjectPtr<CXGraphDataPointsStorage> source = MakeManaged<CXGraphDataPointsStorage>();
  CXGraphDataPointsPtr owner = source;
  if (!source->Bind(record_, entry)) return false;
  const int index = graph_.GetCurveCount();
  bool added = false;
  const int axis = AxisOf(first.GetValueULong(), second.GetValueULong(), &added);
  if (axis > graph_.GetYAxisCount() || !graph_.SetCurveData(source, index, 0, axis, 0, false)) return false;
  engine_.GetChannelMap().Register(name.GetString(), source, index);
  ApplyAttributes(entry, index, evaluation::kTitle, evaluation::kColour, evaluation::kVisible);
  if (index == 0) UpdateXAxis();
  // An evaluation carries no unit and range: its new axis keeps the
  // graph's defaults.
  return true;
}

void CChartBinding::ApplyAttributes(const CKeloStorage& entry, int index, ULONG title_id, ULONG colour_id,
                                    ULONG visible_id) {
  CXGraphDataSerie& curve = graph_.GetCurve(index);
  // A missing title or colour leaves the curve with what the graph gave it.
  if (const CKeloProperty title = Find(entry, title_id); title.IsValid()) curve.SetName(title.Build());
  if (const CKeloProperty colour = Find(entry, colour_id); colour.IsValid()) curve.SetColour(colour.GetValueULong());
  const CKeloProperty visible = Find(entry, visible_id);
  // Three cases: no property means visible, a property without a value means hidden, otherwise its
  // value decides. UpdateCurveAttributes keeps the same rule.
  curve.SetVisible(!visible.IsValid() || (visible.HasValue() && visible.GetValueBool()));
  curve.SetShowMarkers(false);
  curve.SetLineWidth(1);
}

void CChartBinding::SetupYAxis(const CKeloStorage& entry, int index) {
  const CKeloProperty unit = Find(entry, sensor::kUnit);
  const CString unit_text = unit.IsValid() ? unit.Build() : CString();
  const CKeloProperty range = Find(entry, sensor::kRange);
  // Without a unit text or a range the axis keeps the graph's defaults. The index is checked
  // against the graph because it comes from the axes map.
  if (unit_text.IsEmpty() || !range.IsValid() || index >= graph_.GetYAxisCount()) return;
  CXGraphAxis& axis = graph_.GetYAxis(index);
  // Decimals are set once; an axis that already has some keeps them.
  if (axis.GetDecimals() == CXGraphAxis::kNoDecimals) {
    const CKeloProperty decimals = Find(entry, sensor::kDecimals);
    const CKeloProperty scale = Find(entry, sensor::kScale);
    // Stated decimals win over those derived from the scale. Only the low byte counts: 0x0102
    // gives 2.
    if (decimals.IsValid() && decimals.HasValue()) {
      axis.SetDecimals(decimals.GetValueULong() & 0xFF);
    } else if (scale.IsValid()) {
      axis.SetDecimals(DecimalsOfScale(scale.GetValueDouble()));
    }
  }
  axis.SetTitle(unit_text);
  axis.SetFormat("%.0f");
  axis.SetShowCurveMarkers(false);
  const CKeloProperty logarithmic = Find(entry, sensor::kLogarithmic);
  // Only bit 0 is looked at: 3 makes the axis logarithmic, 2 leaves it linear, and so does a
  // missing property.
  axis.SetLinear(!(logarithmic.IsValid() && (logarithmic.GetValueULong() & 1)));
  double low = kDefaultRangeLow;
  double high = kDefaultRangeHigh;
  // The call gets both ends by reference, so after a failure they are set again rather than relied
  // on.
  if (!range.GetRangeDouble(low, high)) {
    low = kDefaultRangeLow;
    high = kDefaultRangeHigh;
  }
  axis.SetRange(low, high);
  // The label side also decides about visibility later: UpdateYAxisVisibility passes over axes
  // labelled on the left, so axis 0 is not hidden with its curves.
  const bool main = index == 0;
  axis.SetLabelSide(main ? CXGraphAxis::kLabelsLeft : CXGraphAxis::kLabelsRight);
  axis.SetGrid(main);
}

bool CChartBinding::AddSetPointLine(const CKeloStorage& entry) {
  const CKeloProperty first = Find(entry, line::kFirstKey);
  const CKeloProperty second = Find(entry, line::kSecondKey);
  if (!first.IsValid() || !second.IsValid()) return false;
  // Find instead of AxisOf: a line whose key no curve has brought is refused and leaves no empty
  // axis behind.
  const int axis = axes_.Find(first.GetValueULong(), second.GetValueULong());
  const CKeloProperty value = Find(entry, line::kValue);
  const CKeloProperty colour = Find(entry, line::kColour);
  if (axis < 0 || axis >= graph_.GetYAxisCount() || !value.IsValid() || !colour.IsValid()) return false;
  CXGraphAxis& y_axis = graph_.GetYAxis(axis);
  const int marker = y_axis.AddMarker(value.GetValueDouble(), colour.GetValueULong(), PS_SOLID);
  if (marker < 0) return false;
  CXGraphAxis::ValueMarker& added = y_axis.GetMarker(marker);
  added.show_value = false;
  added.movable = false;
  // Without the property the marker keeps the visibility AddMarker gave it.
  if (const CKeloProperty shown = Find(entry, line::kShown); shown.IsValid()) added.visible = shown.GetValueBool();
  return true;
}

void CChartBinding::UpdateXAxis() {
  if (graph_.GetXAxisCount() == 0) return;
  CXGraphAxis& axis = graph_.GetXAxis(0);
  // The kind of x axis is settled here once and stays for the life of the binding. The mode is a
  // property of the sensors section itself, not of an entry; when it is missing or is not 1, the
  // axis shows time.
  if (!x_keeper_) {
    const CKeloProperty mode = sensors_.IsValid() ? Find(sensors_, kSampleNumberMode) : CKeloProperty();
    if (mode.IsValid() && mode.GetValueULong() == 1) {
      x_keeper_ = MakeManaged<CAxisXTick>();
    } else {
      x_keeper_ = MakeManaged<CAxisXTime>();
    }
    axis.SetFormat(x_keeper_->IsTime() ? "%H:%M:%S" : "%.0f");
    axis.SetDateTime(x_keeper_->IsTime());
    axis.SetGrid(true);
    axis.SetShowCurveMarkers(false);
  }
  // Cleared first, so that IsChanged speaks of this update alone and an unchanged range is not set
  // again.
  x_keeper_->ClearChanged();
  x_keeper_->Update(engine_);
  // m_dt is a number of days on a time axis, where one hour is 1/24; on a sample-number axis the
  // same field carries the number that "%.0f" prints.
  if (x_keeper_->IsChanged()) axis.SetRange(x_keeper_->Start().m_dt, x_keeper_->End().m_dt);
}

void CChartBinding::ApplyChartColours() {
  if (!device_.IsValid()) return;
  const CKeloStorage display = device_.GetStorage("0010Display", sofNoCreate);
  const CKeloStorage colours = display.IsValid() ? display.GetStorage("Chart", sofNoCreate) : CKeloStorage();
  if (!colours.IsValid()) return;
  if (const CKeloProperty background = Find(colours, chart::kBackground); background.IsValid()) {
    // One colour fills window, frame and plot, so no seam shows between them.
    const COLORREF colour = background.GetValueULong();
    graph_.SetWindowColour(colour);
    graph_.SetFrameColour(colour);
    graph_.SetPlotColour(colour);
  }
  const CKeloProperty axes = Find(colours, chart::kAxes);
  const CKeloProperty grid = Find(colours, chart::kGrid);
  // Kind 0 goes over the x axes, kind 1 over the y axes. Each property is optional and its absence
  // leaves that colour unchanged.
  for (int kind = 0; kind < 2; ++kind) {
    const int count = kind == 0 ? graph_.GetXAxisCount() : graph_.GetYAxisCount();
    for (int i = 0; i < count; ++i) {
      CXGraphAxis& axis = kind == 0 ? graph_.GetXAxis(i) : graph_.GetYAxis(i);
      if (axes.IsValid()) {
        axis.SetColour(axes.GetValueULong());
        axis.SetLabelColour(axes.GetValueULong());
      }
      if (grid.IsValid()) axis.SetGridColour(grid.GetValueULong());
    }
  }
}

bool CChartBinding::UpdateCurveAttributes(const CKeloStorage& entry, bool evaluation) {
  const int index = engine_.GetChannelMap().Find(entry.GetName().GetString());
  // Also the way out for entries without a curve, such as a sensor that has no samples yet, or the
  // chart's colour storage, which the view passes in as well.
  if (index < 0 || index >= graph_.GetCurveCount()) return false;
  CXGraphDataSerie& curve = graph_.GetCurve(index);
  const CKeloProperty colour = Find(entry, evaluation ? evaluation::kColour : sensor::kColour);
  if (colour.IsValid()) curve.SetColour(colour.GetValueULong());
  const CKeloProperty visible = Find(entry, evaluation ? evaluation::kVisible : sensor::kVisible);
  curve.SetVisible(!visible.IsValid() || (visible.HasValue() && visible.GetValueBool()));
  return true;
}

bool CChartBinding::UpdateSetPointLine(const CKeloStorage& entry) {
  const CKeloProperty first = Find(entry, line::kFirstKey);
  const CKeloProperty second = Find(entry, line::kSecondKey);
  const CKeloProperty value = Find(entry, line::kValue);
  const CKeloProperty colour = Find(entry, line::kColour);
  if (!first.IsValid() || !second.IsValid() || !value.IsValid() || !colour.IsValid()) return false;
  const int axis = axes_.Find(first.GetValueULong(), second.GetValueULong());
  if (axis < 0 || axis >= graph_.GetYAxisCount()) return false;
  CXGraphAxis& y_axis = graph_.GetYAxis(axis);
  // The value identifies the marker on its axis. That fits WatchedProperties, which names a line's
  // colour and shown flag but not its value.
  const int marker = y_axis.FindMarker(value.GetValueDouble());
  if (marker < 0) return false;
  // This name hides the namespace of the same name, yet line::kShown below still works: before ::
  // the language looks for namespaces and types and passes over variables.
  CXGraphAxis::ValueMarker& line = y_axis.GetMarker(marker);
  line.show_value = false;
  line.movable = false;
  line.colour = colour.GetValueULong();
  if (const CKeloProperty shown = Find(entry, line::kShown); shown.IsValid()) line.visible = shown.GetValueBool();
  return true;
}

bool CChartBinding::ShiftToStart(const COleDateTime& start) {
  if (!x_keeper_ || !x_keeper_->IsTime() || !x_keeper_->IsValid(x_keeper_->Start())) return false;
  // With the axis starting at 10:00 and a new start of 10:05 the offset is plus five minutes. The
  // range is updated afterwards, because the curves now lie elsewhere.
  engine_.GetChannelMap().SetTimeOffset(start - x_keeper_->Start());
  UpdateXAxis();
  return true;
}

// Holds just the properties that exist at the time of the call; after the record has grown it has
// to be called again.
std::vector<CKeloProperty> CChartBinding::WatchedProperties() const {
  std::vector<CKeloProperty> watched;
  const auto add = [&](const CKeloStorage& storage, std::initializer_list<ULONG> ids) {
    if (!storage.IsValid()) return;
    for (ULONG id : ids) {
      if (CKeloProperty property = Find(storage, id); property.IsValid()) watched.push_back(property);
    }
  };
  ForEachChild(sensors_, [&](const CKeloStorage& entry) { add(entry, {sensor::kColour, sensor::kVisible}); });
  ForEachChild(evaluations_, [&](const CKeloStorage& entry) { add(entry, {evaluation::kColour, evaluation::kVisible}); });
  if (!device_.IsValid()) return watched;
  ForEachChild(device_.GetStorage("0203.Lines", sofNoCreate),
               [&](const CKeloStorage& entry) { add(entry, {line::kColour, line::kShown}); });
  const CKeloStorage display = device_.GetStorage("0010Display", sofNoCreate);
  if (display.IsValid()) add(display.GetStorage("Chart", sofNoCreate), {chart::kBackground, chart::kAxes, chart::kGrid});
  // Needs the x-axis keeper, which the first curve creates: asked before that, the list lacks the
  // process start.
  if (x_keeper_ && x_keeper_->IsTime()) add(device_.GetStorage("0020.ProcessData", sofNoCreate), {kProcessStart});
  return watched;
}

void CChartBinding::UpdateYAxisVisibility() {
  for (int i = 0; i < graph_.GetYAxisCount(); ++i) {
    CXGraphAxis& axis = graph_.GetYAxis(i);
    if (axis.GetLabelSide() != CXGraphAxis::kLabelsRight) continue;
    bool used = false;
    for (int c = 0; c < graph_.GetCurveCount(); ++c) {
      // One visible curve is enough. With two curves on the axis, hiding the first leaves it shown
      // and hiding both takes it away.
      used = used || (graph_.GetCurve(c).IsVisible() && graph_.GetCurve(c).GetYAxis() == i);
    }
    axis.SetVisible(used);
  }
}

}  // namespace kelo::chart
