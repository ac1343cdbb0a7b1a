// CChartViewOperations: what the chart view control's SetOperation,
// GetOperation, Command and SetColorMode do to its graph, apart from the
// control's COM shell, by the operation numbers the frame and the exports
// pass.
#pragma once

#include <optional>

#include "views/chart/model/xgraph.h"

namespace kelo::chart {

class CChartViewOperations {
 public:
  // SetOperation numbers.
  static constexpr ULONG kZoom = 1;
  static constexpr ULONG kPan = 2;
  static constexpr ULONG kCursor = 3;
  static constexpr ULONG kNone = 4;
  static constexpr ULONG kMeasure = 5;
  // Command numbers.
  static constexpr ULONG kResetView = 1;
  static constexpr ULONG kZoomIn = 2;
  static constexpr ULONG kZoomOut = 3;
  static constexpr ULONG kNextCurve = 4;
  static constexpr ULONG kPreviousCurve = 5;
  // SetColorMode: black curves, told apart by markers and line styles.
  static constexpr ULONG kMonochrome = 1;
  static constexpr int kMonochromeMarkers = 8;
  static constexpr int kMonochromeLineStyles = 5;
  static constexpr int kMonochromeMarkerSize = 5;

  // `on` counts only for zoom: off shows every axis's full range again.
  static void SetOperation(CXGraph& graph, ULONG operation, bool on);
  // The operation the graph is in; none for the point-edit mode.
  static std::optional<ULONG> GetOperation(const CXGraph& graph);
  static void Command(CXGraph& graph, ULONG operation);
  // In curve order over the visible curves: the first eight get black
  // markers of symbols 0..7, the next five black lines of styles 0..4;
  // any further ones keep their attributes. Other modes change nothing.
  static void SetColorMode(CXGraph& graph, ULONG mode);
};

}  // namespace kelo::chart
