// CXGraphWindow: the window that shows a chart (CXGraph) and hands it the
// user's mouse, wheel and keys. It paints double-buffered: the chart is
// drawn into a bitmap of the window's size and copied in one go, so a
// cursor, a zoom rectangle or a dragged line is drawn anew with each
// picture and nothing on the screen needs undoing.
//
// The graph is the caller's and must outlive the window; the window sets
// itself as the graph's measuring canvas's owner and forwards the graph's
// messages to the handler given (the chart control). GUI thread only.
#pragma once

#include <functional>
#include <memory>

#include <wx/window.h>

#include "views/chart/canvas_wx/wx_bitmap_canvas.h"
#include "views/chart/model/xgraph.h"

namespace kelo::chart {

class CXGraphWindow : public wxWindow, private IXGraphParent {
 public:
  // The window control id the chart control gives its graph.
  static constexpr int kControlId = 4711;
  using MessageHandler = std::function<void(UINT message, LONG argument)>;

  CXGraphWindow(wxWindow* parent, CXGraph& graph, int id = kControlId);
  ~CXGraphWindow() override;

  void SetMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }
  // A graph command (40000 ...); printing (40007) asks for a printer and
  // prints the chart on one page.
  bool RunCommand(UINT command);
  // Repaints when the graph asked for it since the last picture.
  void RefreshIfInvalidated();
  CXGraph& Graph() { return graph_; }

 private:
  void OnGraphMessage(UINT message, LONG argument) override;
  // The settings dialog, modal, on what the double click hit.
  void OpenSettings(int x_axis, int y_axis, int curve) override;
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDoubleClick(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void UpdateCursorShape(CPoint point);

  CXGraph& graph_;
  MessageHandler handler_;
  // Measures texts for the graph between pictures.
  CWxBitmapCanvas measuring_{CSize{1, 1}};
  std::unique_ptr<CWxBitmapCanvas> buffer_;
  unsigned painted_invalidations_ = 0;
};

}  // namespace kelo::chart
