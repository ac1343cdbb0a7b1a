// Helpers for tests that drive a graph by pixels: a graph is laid out by
// drawing it once, and values become pixels on its main axes.
#pragma once

#include "views/chart/model/tests/recording_canvas.h"
#include "views/chart/model/xgraph.h"

namespace kelo::chart::testing {

inline void LayOut(CXGraph& graph, const CRect& bounds = CRect{0, 0, 800, 600}) {
  CRecordingCanvas canvas;
  CDCEx dc(canvas);
  graph.Draw(dc, bounds);
}

// The pixel of (x, y) on x axis 0 and y axis 0.
inline CPoint PixelAt(const CXGraph& graph, double x, double y) {
  return {graph.GetXAxis(0).PixelOf(x), graph.GetYAxis(0).PixelOf(y)};
}

}  // namespace kelo::chart::testing
