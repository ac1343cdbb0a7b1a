/*
 * Translates operation numbers into graph commands, mode changes and curve attributes, leaving all
 * state in the graph. SetOperation and Command number their operations separately: 1 is zoom in
 * the one and reset view in the other. Unknown numbers do nothing.
 */
#include "views/chart/model/chart_view_operations.h"

namespace kelo::chart {

void CChartViewOperations::SetOperation(CXGraph& graph, ULONG operation, bool on) {
  switch (operation) {
    case kZoom:
      graph.OnCommand(on ? kCommandZoomMode : kCommandFullRange);
      break;
    case kPan:
      graph.OnCommand(kCommandPanMode);
      break;
    case kCursor:
      // The cursor's curve is set before the mode is entered; with no curve selected it stays as
      // it was.
      if (graph.GetSelectedCurve() >= 0) graph.SetCursorCurve(graph.GetSelectedCurve());
      graph.OnCommand(kCommandCursorMode);
      break;
    case kNone:
      graph.OnCommand(kCommandNoOperation);
      break;
    case kMeasure:
      graph.OnCommand(kCommandMeasure);
      break;
    default:
      break;
  }
}

std::optional<ULONG> CChartViewOperations::GetOperation(const CXGraph& graph) {
  // Tested before the mode, so a graph with a measurement reports kMeasure whatever mode it is in.
  if (graph.GetMeasurement()) return kMeasure;
  switch (graph.GetMode()) {
    case CXGraph::kModeNone: return kNone;
    case CXGraph::kModeZoom: return kZoom;
    case CXGraph::kModePan: return kPan;
    case CXGraph::kModeCursor: return kCursor;
    default: return std::nullopt;
  }
}

void CChartViewOperations::Command(CXGraph& graph, ULONG operation) {
  switch (operation) {
    case kResetView:
      graph.ResetAxes();
      graph.RemoveObjects();
      graph.ClearMeasurementItems();
      graph.SetMode(CXGraph::kModeNone);
      break;
    case kZoomIn:
      graph.ZoomAllAxes(1);
      break;
    case kZoomOut:
      graph.ZoomAllAxes(-1);
      break;
    case kNextCurve:
      graph.NextCurve();
      break;
    case kPreviousCurve:
      graph.PreviousCurve();
      break;
    default:
      break;
  }
}

void CChartViewOperations::SetColorMode(CXGraph& graph, ULONG mode) {
  if (mode != kMonochrome) return;
  // Counts only visible curves, so hidden ones use up no symbol or style: with curve 0 hidden,
  // curve 1 gets symbol 0. The ninth visible curve has changed at 8 and gets line style 0.
  int changed = 0;
  for (int i = 0; i < graph.GetCurveCount() && changed < kMonochromeMarkers + kMonochromeLineStyles; ++i) {
    CXGraphDataSerie& curve = graph.GetCurve(i);
    if (!curve.IsVisible()) continue;
    curve.SetColour(kBlack);
    if (changed < kMonochromeMarkers) {
      curve.SetShowMarkers(true);
      curve.SetMarkerStyle(CXGraphDataSerie::kMarkerSymbol);
      curve.SetMarkerSymbol(changed);
      curve.SetMarkerSize(kMonochromeMarkerSize);
    } else {
      curve.SetLineStyle(changed - kMonochromeMarkers);
    }
    ++changed;
  }
  graph.Invalidate();
}

}  // namespace kelo::chart
