// CChartBinding: turns a record into the chart's curves, y axes, set-point
// lines and colours: one curve per sensor whose samples stream holds data
// and per evaluation of the record, curves of the same (range, unit) pair
// on one y axis (the first on the left with grid lines, every further one
// on the right), the x axis over the time or the sample numbers of the
// curves, the set-point lines on the axes whose key they name, and the
// record's chart colours.
//
// Curves are only ever added: a channel that is already in the chart is
// not bound twice, so building again after more of the record was written
// adds only what is new. Missing storages and properties leave out what
// needs them. The graph and the data engine are the control's and outlive
// the binding. GUI thread only.
#pragma once

#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "views/chart/model/axes_map.h"
#include "views/chart/model/axis_x.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_engine.h"

namespace kelo::chart {

class CChartBinding {
 public:
  CChartBinding(CXGraph& graph, CXGraphDataEngineStorage& engine) : graph_(graph), engine_(engine) {}

  // The record to bind (an empty one detaches); remembers its sensors and
  // evaluations sections. False when the record has no "Device".
  bool SetRecord(const kelo::corelib::CKeloStorage& record);
  // Builds what the record holds.
  void InitChart();
  // The curve of one sensor or evaluation entry; false when none was made.
  bool AddSensorCurve(const kelo::corelib::CKeloStorage& entry);
  bool AddEvaluationCurve(const kelo::corelib::CKeloStorage& entry);
  bool AddSetPointLine(const kelo::corelib::CKeloStorage& entry);
  // Creates the x-axis keeper at the first call and applies its range
  // when it changed.
  void UpdateXAxis();
  void ApplyChartColours();
  // Right-side y axes show exactly when a visible curve uses them.
  void UpdateYAxisVisibility();

  // After a change of one of the entry's properties: colour and
  // visibility of its curve (found by the entry's name; false for none),
  // colour and shown flag of a set-point line (found by its value).
  bool UpdateCurveAttributes(const kelo::corelib::CKeloStorage& entry, bool evaluation);
  bool UpdateSetPointLine(const kelo::corelib::CKeloStorage& entry);
  // The record's process start moved to `start`: every curve is shifted by
  // its distance from the x axis's start. False on a sample-number chart
  // or before the x axis has a valid start.
  bool ShiftToStart(const COleDateTime& start);
  // The properties whose changes the chart follows: colours and visibility
  // of the entries, the lines' colours and shown flags, the chart colours
  // and the process start.
  std::vector<kelo::corelib::CKeloProperty> WatchedProperties() const;

  const kelo::corelib::CKeloStorage& GetSensors() const { return sensors_; }
  const kelo::corelib::CKeloStorage& GetEvaluations() const { return evaluations_; }
  const CAxesMap& GetAxesMap() const { return axes_; }
  CAxisX* GetXAxisKeeper() const { return x_keeper_.Get(); }

  // The decimals a scale's resolution needs: 1e-9 → 9 … 0.1 → 1, 1 → 0;
  // scales above 1 need none (negative counts show no decimals either).
  static int DecimalsOfScale(double scale);

 private:
  // The y axis of the key; a new one is appended and reported by `added`.
  int AxisOf(DWORD first, DWORD second, bool* added);
  void ApplyAttributes(const kelo::corelib::CKeloStorage& entry, int index, ULONG title_id, ULONG colour_id, ULONG visible_id);
  void SetupYAxis(const kelo::corelib::CKeloStorage& entry, int axis);

  CXGraph& graph_;
  CXGraphDataEngineStorage& engine_;
  kelo::corelib::CKeloStorage record_;
  kelo::corelib::CKeloStorage device_;
  kelo::corelib::CKeloStorage sensors_;
  kelo::corelib::CKeloStorage evaluations_;
  CAxesMap axes_;
  kelo::corelib::CManagedObjectPtr<CAxisX> x_keeper_;
};

}  // namespace kelo::chart
