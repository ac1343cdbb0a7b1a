// CChartPage: the chart settings dialog the graph opens on a double click:
// a notebook of three pages that edit the graph directly. "Chart" holds
// the graph's colours, legend and cursor snapping and lists to pick a
// curve or an axis, "Axis" every setting of one axis, "Curve" those of one
// curve with the trend commands. Each page's Apply takes its values into
// the graph and repaints it; OK applies the page shown and closes.
//
// Controls carry the numbers the chart's settings are known by; numbers in
// the toolkit's reserved range go through kReservedIds. The graph is the
// caller's and outlives the dialog. GUI thread only.
#pragma once

#include <wx/dialog.h>

#include "views/chart/model/xgraph.h"

class wxNotebook;

namespace kelo::chart {

class CChartDlg;
class CAxisDlg;
class CCurveDlg;

// The one table of control and command numbers the toolkit cannot take as
// window ids, with the ids they are given instead: those in its reserved
// range (4999 to 5999) and those above 32766.
struct CReservedId {
  int number;
  int window_id;
};
inline constexpr CReservedId kReservedIds[] = {
    {5002, 15002},    // Apply
    {40006, 10006},   // a label's properties, from its menu
    {0xFFFE, 32766},  // the in-place editor of a label
};
constexpr int WindowIdOf(int number) {
  for (const CReservedId& reserved : kReservedIds) {
    if (reserved.number == number) return reserved.window_id;
  }
  return number;
}
inline constexpr int kIdApply = WindowIdOf(5002);
inline constexpr int kIdTabs = 6073;

class CChartPage : public wxDialog {
 public:
  static constexpr int kTabChart = 0;
  static constexpr int kTabAxis = 1;
  static constexpr int kTabCurve = 2;

  // The axis (x or y, by index; -1 none) and the curve (-1 none) to show;
  // without an axis the Axis page shows y axis 0, without a curve the Curve
  // page curve 0. The first tab: Curve with a curve, else Axis with an
  // axis, else Chart.
  CChartPage(wxWindow* parent, CXGraph& graph, int x_axis, int y_axis, int curve);

  wxNotebook* Tabs() const { return tabs_; }
  CChartDlg* ChartTab() const { return chart_; }
  CAxisDlg* AxisTab() const { return axis_; }
  CCurveDlg* CurveTab() const { return curve_; }
  // Applies the page shown and ends the dialog with wxID_OK.
  void Accept();

 private:
  CXGraph& graph_;
  wxNotebook* tabs_ = nullptr;
  CChartDlg* chart_ = nullptr;
  CAxisDlg* axis_ = nullptr;
  CCurveDlg* curve_ = nullptr;
};

}  // namespace kelo::chart
